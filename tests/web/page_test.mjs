// The phone page end to end in headless Chromium with touch: a swipe moves the chicken a lane, a
// run is lost, the advert after it is closed and replay is pressed by touch, the run pauses when
// the page is hidden or turned sideways, and a reload finds the coins and the high score kept.
// The screenshots land in $RR_WEB_SHOTS for a person to look at.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { after, before, test } from 'node:test';

import * as page_driver from './page_driver.mjs';

const { summary, waitForSummary } = page_driver;
const shots = process.env.RR_WEB_SHOTS || '.';
const prefsKey = 'roostrush/prefs.json';
let server, browser, page;
const problems = [];

async function shoot(name) {
    const png = await page.screenshot({ path: `${shots}/${name}.png` });
    // A blank or failed canvas is one flat colour.
    assert.ok(await page_driver.colourCount(page, png) > 20, `${name}.png is not blank`);
}

const stored = async () => (await summary(page)).store;

before(async () => {
    mkdirSync(shots, { recursive: true });
    server = await page_driver.serve();
    browser = await page_driver.launch();
    const context = await browser.newContext(page_driver.phone);
    page = await context.newPage();
    page.on('pageerror', (e) => problems.push(e.message));
    // Coins from an earlier visit, written as the game writes them.
    await page.goto(server.url + 'no-page-here');
    await page.evaluate((key) => localStorage.setItem(key, '{\n  "numberOfCoins": 250\n}\n'), prefsKey);
});

after(async () => {
    await browser?.close();
    server?.stop();
});

test('a swipe by touch moves the chicken a lane', async () => {
    await page.goto(server.url);
    await page_driver.waitForFirstFrame(page);
    const start = await summary(page);
    assert.equal(start.scene, 'TestTrack_Scene');
    assert.equal(start.store.numberOfCoins, 250, 'the coins of the earlier visit are read');
    await page_driver.swipe(page, { x: 250, y: 500 }, { x: 130, y: 500 });
    await waitForSummary(page, (s) => s.lane === start.lane - 1, 'the chicken in the lane to the left');
    await shoot('run');
});

test('the run is lost, the advert closed and replay pressed by touch', async () => {
    await waitForSummary(page, (s) => s.lost, 'the crash');
    // The first run's loss is followed by an advert (the simulated network fills at once).
    await waitForSummary(page, (s) => s.ads_shown === 1, 'the advert');
    await shoot('advert');
    assert.ok(await page_driver.tapButton(page, 'AdCloseButton'));
    await page.waitForFunction(() => window.rrButtonCentre('LoseReplayButton') !== null, null, { timeout: 60000 });
    await shoot('lose');
    const lost = await summary(page);
    assert.ok(lost.high_score > 0);
    assert.ok(await page_driver.tapButton(page, 'LoseReplayButton'));
    await waitForSummary(page, (s) => !s.lost && s.score < lost.score, 'a new run');
});

test('a hidden page and a phone held sideways pause the run', async () => {
    await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
        document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForFunction(() => window.rrButtonCentre('ContinueButton') !== null, null, { timeout: 30000 });
    assert.ok(await page_driver.tapButton(page, 'ContinueButton'));
    await page.waitForFunction(() => window.rrButtonCentre('ContinueButton') === null, null, { timeout: 30000 });
    await page.evaluate(() => {
        delete document.hidden;
        delete document.visibilityState;
        document.dispatchEvent(new Event('visibilitychange'));
    });
    await page_driver.nextFrame(page);  // the game sees the page shown again

    await page.setViewportSize({ width: 844, height: 390 });
    assert.ok(await page.isVisible('#turn'), 'the "turn your phone" hint shows');
    await page.waitForFunction(() => window.rrButtonCentre('ContinueButton') !== null, null, { timeout: 30000 });
    await page.setViewportSize(page_driver.phone.viewport);
    assert.ok(!(await page.isVisible('#turn')));
});

test('a reload finds the coins and the high score kept', async () => {
    const before = await stored();
    assert.ok(before.HighScore > 0);
    assert.ok(before.numberOfCoins >= 250);
    const saved = JSON.parse(await page.evaluate((key) => localStorage.getItem(key), prefsKey));
    assert.equal(saved.HighScore, before.HighScore);
    await page.reload();
    await page_driver.waitForFirstFrame(page);
    await shoot('startup');
    const after = await stored();
    assert.equal(after.HighScore, before.HighScore);
    assert.equal(after.numberOfCoins, before.numberOfCoins);
    assert.deepEqual(problems, []);
});

test('in a desktop browser a mouse drag and the arrow keys change lanes', async () => {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const desktop = await context.newPage();
    await desktop.goto(server.url + '?ad-fill=never');
    await page_driver.waitForFirstFrame(desktop);
    const start = await page_driver.summary(desktop);
    await desktop.mouse.move(300, 500);
    await desktop.mouse.down();
    for (const x of [260, 220, 180]) {
        await desktop.mouse.move(x, 500);
        await page_driver.nextFrame(desktop);
    }
    await desktop.mouse.up();
    await waitForSummary(desktop, (s) => s.lane === start.lane - 1, 'the lane to the left');
    await desktop.keyboard.press('ArrowRight');
    await waitForSummary(desktop, (s) => s.lane === start.lane, 'the middle lane again');
    await context.close();
});

test('the page says so where the address names no scene, and where WebGL 2 is missing', async () => {
    const context = await browser.newContext(page_driver.phone);
    const unknown = await context.newPage();
    await unknown.goto(server.url + '?scene=Nowhere_Scene');
    await unknown.waitForSelector('#fault:not(.hidden)');
    assert.match(await unknown.textContent('#fault'), /no scene named "Nowhere_Scene"/);
    await context.close();

    const without = await page_driver.launch(['--disable-webgl2']);
    try {
        const old = await without.newPage();
        await old.goto(server.url);
        await old.waitForSelector('#fault:not(.hidden)');
        assert.match(await old.textContent('#fault'), /needs WebGL 2/);
    } finally {
        await without.close();
    }
});
