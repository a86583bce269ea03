// The phone page as an installed app: its manifest names icons that exist, its files arrive
// compressed, its service worker registers, a reload with the network off reaches the menu with
// the progress kept, and a new build is what the next visit runs.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { copyFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import * as page_driver from './page_driver.mjs';

const { summary, waitForSummary } = page_driver;
const repo = fileURLToPath(new URL('../..', import.meta.url));
const prefsKey = 'roostrush/prefs.json';
// A copy of the site, so a test can put a new build in its place.
const folder = mkdtempSync(join(tmpdir(), 'roostrush-site-'));
let server, browser, context, page;
const encodings = new Map();

before(async () => {
    cpSync(page_driver.site, folder, { recursive: true });
    server = await page_driver.serve(folder);
    browser = await page_driver.launch();
    context = await browser.newContext(page_driver.phone);
    page = await context.newPage();
    page.on('response', async (r) => encodings.set(new URL(r.url()).pathname, (await r.allHeaders())['content-encoding']));
    // Coins from an earlier visit, written as the game writes them.
    await page.goto(server.url + 'no-page-here');
    await page.evaluate((key) => localStorage.setItem(key, '{\n  "numberOfCoins": 250\n}\n'), prefsKey);
});

after(async () => {
    await browser?.close();
    server?.stop();
    rmSync(folder, { recursive: true, force: true });
});

test('the files arrive compressed and the manifest names the icons it has', async () => {
    await page.goto(server.url);
    await page_driver.waitForFirstFrame(page);
    for (const file of ['/', '/roostrush.js', '/roostrush.wasm', '/roostrush.data'])
        assert.equal(encodings.get(file), 'br', `${file} is sent as its brotli copy`);

    const manifest = await page.evaluate(async () => {
        const address = document.querySelector('link[rel="manifest"]').href;
        return { address, text: await (await fetch(address)).text() };
    });
    const app = JSON.parse(manifest.text);
    assert.equal(app.name, 'Roost Rush');
    assert.equal(app.display, 'fullscreen');
    assert.equal(app.orientation, 'portrait');
    assert.match(app.theme_color, /^#[0-9a-f]{6}$/);
    assert.ok(app.icons.some((icon) => icon.sizes === '512x512') && app.icons.some((icon) => icon.sizes === '192x192'),
              'icons for the home screen and the splash screen');
    for (const icon of app.icons) {
        const drawn = await page.evaluate(async (address) => {
            const image = new Image();
            image.src = address;
            await image.decode();
            return `${image.naturalWidth}x${image.naturalHeight}`;
        }, new URL(icon.src, manifest.address).href);
        assert.equal(drawn, icon.sizes, `${icon.src} is a picture of its size`);
    }
});

test('the service worker registers and takes the page over', async () => {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
});

test('a reload with the network off reaches the menu with the progress kept', async () => {
    // The terms accepted: the first launch counted and remembered.
    await page.waitForFunction(() => window.rrButtonCentre('DefaultLoad') !== null, null, { timeout: 30000 });
    assert.ok(await page_driver.tapButton(page, 'DefaultLoad'));
    await waitForSummary(page, (s) => s.scene === 'FirstLaunch_Scene', 'the first-launch scene');
    await context.setOffline(true);
    try {
        await page.reload();
        await page_driver.waitForFirstFrame(page);
        const menu = await waitForSummary(page, (s) => s.scene === 'MainMenu_Scene', 'the menu');
        assert.equal(menu.store.numberOfCoins, 250, "the earlier visit's coins");
        assert.equal(menu.store.NumberLaunch, 2, 'both launches counted');
    } finally {
        await context.setOffline(false);
    }
});

test('the visit after a new build runs the new build', async () => {
    const version = () => page.evaluate(() => performance.getEntriesByType('resource')
        .map((e) => new URL(e.name).searchParams.get('v')).find((v) => v));
    const old = await version();
    // A new build: the site's files again from their sources, one of them changed, stamped anew.
    for (const file of ['index.html', 'sw.js']) copyFileSync(join(repo, 'app/web', file), join(folder, file));
    const manifest = join(folder, 'manifest.webmanifest');
    writeFileSync(manifest, JSON.stringify({ ...JSON.parse(readFileSync(manifest, 'utf8')), description: 'a new build' }));
    const stamped = spawnSync('python3', [join(repo, 'scripts/lib/package_site.py'), folder], { encoding: 'utf8' });
    assert.equal(stamped.status, 0, stamped.stderr);
    await page.reload();
    await page_driver.waitForFirstFrame(page);
    const now = await version();
    assert.ok(old && now && now !== old, `the page asks for the new build's files (${old} then ${now})`);
    await page.waitForFunction((v) => caches.keys().then((names) => names.length === 1 && names[0] === 'roostrush-' + v),
                               now, { timeout: 30000, polling: 100 });
});
