// A slow link in front of a loopback server, for the page's benchmark: a TCP
// relay that holds what crosses it as a mobile link would, so that all of
// the browser's traffic to the server goes through it alike, the service
// worker's included (Chromium's own network emulation leaves the worker's
// fetches at full speed).
//
//   - a round trip of `rtt` ms, half each way;
//   - `handshakes` round trips more before a new connection carries a
//     request (TCP's and TLS's);
//   - `down` and `up` bits per second, shared by the connections in turn,
//     a segment at a time, each connection's bytes in order;
//   - TCP's slow start: a new connection sends `window` bytes in its first
//     round trip and twice as many in each one after, until the link's rate
//     is what holds it back.
//
// `stats` counts the bytes each way and the connections; `reset()` sets it
// to nought.

import { createServer, connect } from 'node:net';
import { performance } from 'node:perf_hooks';

const SEGMENT = 1460;

export async function shapedLink(targetPort, { rtt, down, up, handshakes = 2, window = 10 * SEGMENT }) {
  const stats = { down: 0, up: 0, connections: 0 };
  const sockets = new Set();
  // Each direction: its rate, the lines (one per connection) with segments
  // waiting, whether a segment is on the link now, and whose turn is next.
  const ways = {
    down: { rate: down, lines: [], busy: false, turn: 0, timer: null },
    up: { rate: up, lines: [], busy: false, turn: 0, timer: null },
  };

  // Puts the next segment that may go on the link, the connections taking
  // turns; it arrives half a round trip after it has left.
  function pump(way) {
    if (way.busy) return;
    clearTimeout(way.timer);
    way.timer = null;
    const now = performance.now();
    const waiting = way.lines.filter((line) => line.queue.length);
    if (!waiting.length) return;
    const ready = waiting.filter((line) => line.queue[0].ready <= now);
    if (!ready.length) {
      const next = Math.min(...waiting.map((line) => line.queue[0].ready));
      way.timer = setTimeout(() => pump(way), Math.max(0, next - now));
      return;
    }
    way.turn = (way.turn + 1) % ready.length;
    const line = ready[way.turn];
    const segment = line.queue.shift();
    way.busy = true;
    setTimeout(() => {
      way.busy = false;
      const arrives = Math.max(performance.now() + rtt / 2, line.last);
      line.last = arrives;
      setTimeout(() => {
        if (!line.to.destroyed) line.to.write(segment.bytes);
        if (--line.pending === 0 && line.ended) line.to.end();
      }, Math.max(0, arrives - performance.now()));
      pump(way);
    }, (segment.bytes.length * 8 * 1000) / way.rate);
  }

  // Queues `chunk` on its connection's line, each segment ready to go once
  // the connection may send it: after the handshakes, and downward within
  // the round trip's window of slow start.
  function send(way, line, chunk) {
    for (let at = 0; at < chunk.length; at += SEGMENT) {
      const bytes = chunk.subarray(at, at + SEGMENT);
      let ready = Math.max(performance.now(), line.opensAt);
      const w = line.window;
      if (w) {
        if (w.start === null) w.start = ready;
        if (w.sent + bytes.length > w.size) {
          // The next round trip: the acknowledgements of this window have come.
          w.start = Math.max(w.start + rtt, ready);
          w.size *= 2;
          w.sent = 0;
        }
        ready = Math.max(ready, w.start);
        w.sent += bytes.length;
      }
      line.queue.push({ bytes, ready });
      ++line.pending;
    }
    pump(way);
  }

  const server = createServer((client) => {
    ++stats.connections;
    sockets.add(client);
    const origin = connect(targetPort, '127.0.0.1');
    sockets.add(origin);
    const opened = performance.now();
    const upward = { to: origin, opensAt: opened + handshakes * rtt, queue: [], last: 0, pending: 0, ended: false, window: null };
    const downward = { to: client, opensAt: 0, queue: [], last: 0, pending: 0, ended: false, window: { size: window, sent: 0, start: null } };
    ways.up.lines.push(upward);
    ways.down.lines.push(downward);
    client.on('data', (chunk) => {
      stats.up += chunk.length;
      send(ways.up, upward, chunk);
    });
    origin.on('data', (chunk) => {
      stats.down += chunk.length;
      send(ways.down, downward, chunk);
    });
    const ends = (line) => () => {
      line.ended = true;
      if (line.pending === 0) line.to.end();
    };
    client.on('end', ends(upward));
    origin.on('end', ends(downward));
    for (const socket of [client, origin]) {
      socket.on('error', () => {
        client.destroy();
        origin.destroy();
      });
      socket.on('close', () => {
        sockets.delete(socket);
        // A line whose socket has gone carries nothing more.
        for (const [way, line] of [[ways.up, upward], [ways.down, downward]]) {
          const at = way.lines.indexOf(line);
          if (socket === line.to && at >= 0) way.lines.splice(at, 1);
        }
      });
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    port: server.address().port,
    url: `http://127.0.0.1:${server.address().port}/`,
    stats,
    reset() {
      stats.down = stats.up = stats.connections = 0;
    },
    close() {
      for (const way of Object.values(ways)) clearTimeout(way.timer);
      for (const socket of sockets) socket.destroy();
      return new Promise((done) => server.close(done));
    },
  };
}
