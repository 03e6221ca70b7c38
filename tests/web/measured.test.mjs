// What the web's own tools read of the page: the accessible mirror's text
// stands as large as the canvas draws it, in the face it is drawn in, so
// that legibility audits, find in page and translation see what is shown;
// and it is the page's largest contentful paint, which a canvas cannot be.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

const session = h.pageSession();

const SCREENS = [
  ['a desktop window', { viewport: { width: 960, height: 540 } }, h.SCENE],
  ['a phone held upright', { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, h.ARRANGEMENTS.portrait.scene],
];

for (const [name, options, scene] of SCREENS) {
  test(`the mirror's text is as large as it is drawn, and the largest contentful paint, on ${name}`, async (t) => {
    const { corvella } = await session.open(t, options);
    const page = corvella.page;
    await page.waitForFunction(() => document.querySelectorAll('#corvella-mirror [role="heading"]').length === 1
      && !document.querySelector('#corvella-mirror [aria-label]'));
    const { cssPerScene } = await h.placing(page, scene);
    const texts = await page.evaluate(() => Object.fromEntries([...document.querySelectorAll('#corvella-mirror [data-key]')].map((node) => {
      const style = getComputedStyle(node);
      return [node.textContent, { size: parseFloat(style.fontSize), family: style.fontFamily, colour: style.color }];
    })));
    const families = await page.evaluate(() => [...document.fonts].map((face) => face.family));
    const checks = [['Corvella', 24], ['What is the gender of the baby?', 12], ['Gender: Male', 12], ['Generate A New Name', 12]];
    for (const [text, size] of checks) {
      const found = texts[text];
      assert.ok(found, `no "${text}" in the mirror: ${Object.keys(texts)}`);
      assert.ok(Math.abs(found.size - size * cssPerScene) < 0.01, `"${text}" at ${found.size} px, drawn at ${size * cssPerScene}`);
      assert.ok(families.some((family) => found.family.includes(family)), `"${text}" in ${found.family}, none of ${families}`);
      const alpha = Number(found.colour.match(/rgba\([^)]*,\s*([\d.]+)\)/)?.[1] ?? (found.colour === 'transparent' ? 0 : 1));
      assert.ok(alpha > 0 && alpha < 0.005, `"${text}" in ${found.colour}`);
    }
    // The maker mark is a picture: its name has no size of its own.
    assert.equal(texts["Kessomar, the maker's web page"]?.size, 1);
    const largest = await page.evaluate(() => new Promise((done) => {
      new PerformanceObserver((list) => {
        const entries = list.getEntries();
        const last = entries[entries.length - 1];
        done(last && { inMirror: !!last.element?.closest('#corvella-mirror'), text: last.element?.textContent });
      }).observe({ type: 'largest-contentful-paint', buffered: true });
      setTimeout(() => done(null), 2000);
    }));
    assert.ok(largest && largest.inMirror, `the largest contentful paint: ${JSON.stringify(largest)}`);
  });
}
