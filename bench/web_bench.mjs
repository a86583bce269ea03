// The phone page in headless Chromium (WebGL2 through SwiftShader), served from localhost:
//   web.bundle_kb: every file the page loads, gzip-compressed as a server would send them
//   web.first_frame_ms: from the start of the page's load to its first frame drawn, the median
//                       of five loads, each in a fresh browser context (nothing cached)
//   web.frame_ms_median: the frames of a run in Game_Scene on a 390x844 phone at three device
//                        pixels per CSS pixel, each timed from the start of the browser's
//                        animation frame until a pixel read back shows its drawing finished
import { readdirSync, readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';

import * as page_driver from '../tests/web/page_driver.mjs';

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

let bytes = 0;
for (const file of readdirSync(page_driver.site)) {
    bytes += gzipSync(readFileSync(`${page_driver.site}/${file}`), { level: 9 }).length;
}
console.log(`web.bundle_kb: ${(bytes / 1024).toFixed(0)} KB`);

const server = await page_driver.serve();
try {
    const browser = await page_driver.launch();
    const loads = [];
    for (let i = 0; i < 5; ++i) {
        const context = await browser.newContext(page_driver.phone);
        const page = await context.newPage();
        await page.goto(server.url);
        loads.push(await page_driver.waitForFirstFrame(page));
        await context.close();
    }
    await browser.close();
    console.log(`web.first_frame_ms: ${median(loads).toFixed(0)} ms`);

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
    await page.waitForTimeout(3000);
    const times = await page.evaluate(() => window.rrFrameMs.slice(1));
    await timed.close();
    console.log(`web.frame_ms_median: ${median(times).toFixed(2)} ms`);
} finally {
    server.stop();
}
