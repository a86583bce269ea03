// The phone page in headless Chromium (WebGL2 through SwiftShader), served from localhost by the
// site's own server (each file precompressed):
//   web.bundle_kb: the bytes of every file the page loads until its first frame, as served
//                  (compressed), in a fresh browser context
//   web.wasm_kb: the page's WebAssembly as the browser compiles it (uncompressed)
//   web.first_frame_ms: from the start of the page's load to its first frame drawn, the median
//                       of five loads, each in a fresh browser context (nothing cached)
//   web.first_frame_ms_slow: the same over a link throttled to 1.6 Mbit/s down, 750 kbit/s up and
//                            150 ms of latency (the browser's own network emulation), median of three
//   web.frame_ms_median: the frames of a run in Game_Scene on a 390x844 phone at three device
//                        pixels per CSS pixel, 3 to 6 s after the first, each timed from the
//                        start of the browser's animation frame until a pixel read back shows its
//                        drawing finished
import { statSync } from 'node:fs';
import * as page_driver from '../tests/web/page_driver.mjs';

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Milliseconds to the first frame of a load in a fresh context, over a throttled link when given,
// and the bytes served until then.
async function load(browser, url, link) {
    const context = await browser.newContext(page_driver.phone);
    const page = await context.newPage();
    if (link) {
        const cdp = await context.newCDPSession(page);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', { offline: false, ...link });
    }
    await page.goto(url);
    const ms = await page_driver.waitForFirstFrame(page, 60000);
    const bytes = await page.evaluate(() => [...performance.getEntriesByType('navigation'),
                                             ...performance.getEntriesByType('resource')]
        .reduce((sum, e) => sum + e.encodedBodySize, 0));
    await context.close();
    return { ms, bytes };
}

const server = await page_driver.serve();
try {
    const browser = await page_driver.launch();
    const loads = [];
    for (let i = 0; i < 5; ++i) loads.push(await load(browser, server.url));
    console.log(`web.bundle_kb: ${(loads[0].bytes / 1024).toFixed(0)} KB`);
    console.log(`web.wasm_kb: ${(statSync(`${page_driver.site}/roostrush.wasm`).size / 1024).toFixed(0)} KB`);
    console.log(`web.first_frame_ms: ${median(loads.map((l) => l.ms)).toFixed(0)} ms`);
    const slowLink = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
    const slow = [];
    for (let i = 0; i < 3; ++i) slow.push((await load(browser, server.url, slowLink)).ms);
    console.log(`web.first_frame_ms_slow: ${median(slow).toFixed(0)} ms`);
    await browser.close();

    const timed = await page_driver.launch();
    const page = await timed.newPage(page_driver.phone);
    // Every animation frame of the page is the game's: time each through a read-back of one pixel,
    // which waits for the drawing (the canvas's context is the game's own).
    await page.addInitScript(() => {
        const request = window.requestAnimationFrame.bind(window);
        const pixel = new Uint8Array(4);
        window.rrFrameMs = [];
        window.requestAnimationFrame = (frame) => request((t) => {
            const start = performance.now();
            frame(t);
            const gl = document.getElementById('canvas').getContext('webgl2');
            gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
            window.rrFrameMs.push(performance.now() - start);
        });
    });
    await page.goto(server.url + '?scene=Game_Scene');
    await page_driver.waitForFirstFrame(page);
    // The page first finds the resolution its frames hold.
    await page.waitForTimeout(3000);
    await page.evaluate(() => { window.rrFrameMs = []; });
    await page.waitForTimeout(3000);
    const times = await page.evaluate(() => window.rrFrameMs);
    await timed.close();
    console.log(`web.frame_ms_median: ${median(times).toFixed(2)} ms`);
} finally {
    server.stop();
}
