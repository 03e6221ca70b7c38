// Nothing runs while nothing happens: after the first frame, after hovering
// and after a restart (whose hover frame the page draws by itself), the page
// draws no frame and runs no script over several idle seconds.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const IDLE_MS = 4000;

const session = h.pageSession();

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// Frames drawn and the renderer's main-thread script time over an idle spell.
async function idleSpell(corvella, cdp) {
  const metric = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return Object.fromEntries(metrics.map(({ name, value }) => [name, value]));
  };
  const frames = await corvella.frames();
  const before = await metric();
  await pause(IDLE_MS);
  const after = await metric();
  return {
    frames: (await corvella.frames()) - frames,
    scriptMs: (after.ScriptDuration - before.ScriptDuration) * 1000,
  };
}

test('the page idles between input events', async (t) => {
  const { context, corvella } = await session.open(t, {}, { record: false });
  const cdp = await context.newCDPSession(corvella.page);
  await cdp.send('Performance.enable');
  const [, generateAt] = h.LAYOUTS.default;

  const steps = {
    'after the first frame': async () => {},
    'with a button hovered': () => corvella.move(h.buttonMiddle(h.GENDER_BUTTON)),
    'after a restart under the pointer': async () => {
      await corvella.press(h.buttonMiddle(generateAt));
      const frames = await corvella.frames();
      await corvella.press(h.buttonMiddle(generateAt));
      // The press's frame, then the one that shows the new button hovered
      // (the move there, onto the same button, changes nothing).
      await corvella.waitForFrames(frames + 2);
    },
  };
  for (const [when, step] of Object.entries(steps)) {
    await step();
    await pause(300);
    const spell = await idleSpell(corvella, cdp);
    assert.equal(spell.frames, 0, `${when}: ${spell.frames} frames drawn in ${IDLE_MS} ms of idling`);
    assert.ok(spell.scriptMs < 1, `${when}: ${spell.scriptMs.toFixed(2)} ms of script in ${IDLE_MS} ms of idling`);
  }
  assert.deepEqual(corvella.errors, []);
});
