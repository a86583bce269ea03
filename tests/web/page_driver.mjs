// Drives the built page in Debian's Chromium through playwright-core: a local static server over
// the site folder, a headless browser with software WebGL2, touches sent as real touch events.
// Shared by the page's end-to-end test and its benchmarks.
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

// playwright-core is installed outside the tree, in the web build's tools folder.
const { chromium } = createRequire(`${process.env.RR_WEB_TOOLS}/`)('playwright-core');

export const site = process.env.RR_WEB_SITE;
export const chromiumPath = process.env.RR_CHROMIUM || '/usr/bin/chromium';

// The site's own server (precompressed files, as `scripts/web --serve`) on a free port of
// localhost; resolves to { url, stop }.
export async function serve(folder = site) {
    const script = fileURLToPath(new URL('../../scripts/lib/serve_site.py', import.meta.url));
    const server = spawn('python3', ['-u', script, folder, '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
    // Read to the end, never closed early: a server that writes to a closed pipe dies.
    return new Promise((resolve, reject) => {
        let seen = '';
        server.stdout.on('data', (chunk) => {
            seen += chunk;
            const port = seen.match(/port (\d+)\)/);
            if (port) resolve({ url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill() });
        });
        server.stdout.on('end', () => reject(new Error('the static server did not start')));
    });
}

// Headless Chromium drawing WebGL2 through SwiftShader, with any further switches given.
export async function launch(switches = []) {
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
                  ...switches];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    return chromium.launch({ executablePath: chromiumPath, headless: true, args });
}

// A phone: 390x844 CSS pixels at three device pixels each, touch first.
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

// The screens players bring: phones from 9:16 to 9:21, a tablet held upright and sideways, and a
// phone held sideways (which shows the "turn your phone" hint).
const touch = { hasTouch: true, isMobile: true };
export const screens = [
    { name: '360x640', viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, ...touch },
    { name: '390x844', ...phone },
    { name: '430x932', viewport: { width: 430, height: 932 }, deviceScaleFactor: 3, ...touch },
    { name: '768x1024', viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2, ...touch },
    { name: '1024x768', viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, ...touch },
    { name: '844x390', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, ...touch },
];

// The smallest control a finger hits reliably, in CSS pixels each way.
export const kFingerSize = 44;

// Every problem with the shown buttons: one outside the page, or smaller than a finger.
export async function controlProblems(page) {
    const { width, height } = page.viewportSize();
    const problems = [];
    for (const name of await page.evaluate(() => window.rrShownButtons())) {
        const r = await page.evaluate((n) => window.rrButtonRect(n), name);
        if (!r) continue;
        if (r.width < kFingerSize || r.height < kFingerSize) {
            problems.push(`${name} is ${r.width.toFixed(1)}x${r.height.toFixed(1)}`);
        }
        if (r.x < -0.5 || r.y < -0.5 || r.x + r.width > width + 0.5 || r.y + r.height > height + 0.5) {
            problems.push(`${name} at ${JSON.stringify(r)} leaves the ${width}x${height} page`);
        }
    }
    return problems;
}

// Milliseconds from the start of the page's load to its first frame; throws what the page
// showed when it could not start.
export async function waitForFirstFrame(page, timeout = 30000) {
    await page.waitForFunction(() => window.rrFirstFrameMs !== undefined || window.rrFault, null, { timeout, polling: 50 });
    const fault = await page.evaluate(() => window.rrFault);
    if (fault) throw new Error(`the page could not start: ${fault}`);
    return page.evaluate(() => window.rrFirstFrameMs);
}

export const summary = (page) => page.evaluate(() => window.rrSummary());

// Resolves once the page has drawn its next frame.
export const nextFrame = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));

// Reads the page's summary after each frame until `test` holds for it; that summary. Gives up
// after `frames` frames (the page's frames are real time: a slow machine draws fewer).
export async function waitForSummary(page, test, what, frames = 3000) {
    for (let i = 0;; ++i) {
        const s = await summary(page);
        if (test(s)) return s;
        if (i > frames) throw new Error(`no ${what} after ${frames} frames; summary: ${JSON.stringify(s)}`);
        await nextFrame(page);
    }
}

// One finger: down at `from`, moved over a few events, up at `to` (CSS pixels).
export async function swipe(page, from, to, steps = 4) {
    const cdp = await page.context().newCDPSession(page);
    const point = (t) => [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
    for (let i = 1; i <= steps; ++i) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(i / steps) });
        await nextFrame(page);
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
}

// A tap of one finger on the shown button `name`; false when no such button is shown.
export async function tapButton(page, name) {
    const at = await page.evaluate((n) => window.rrButtonCentre(n), name);
    if (!at) return false;
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...at, id: 1 }] });
    await nextFrame(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
    return true;
}

// How many distinct colours a PNG screenshot holds, counted by the page itself.
export async function colourCount(page, png) {
    return page.evaluate(async (data) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + data;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const g = canvas.getContext('2d');
        g.drawImage(image, 0, 0);
        const pixels = g.getImageData(0, 0, image.width, image.height).data;
        const colours = new Set();
        for (let i = 0; i < pixels.length; i += 4 * 97) colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
        return colours.size;
    }, png.toString('base64'));
}
