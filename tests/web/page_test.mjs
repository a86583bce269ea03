// The phone page end to end in headless Chromium with touch, as a first visit plays it: the terms
// panel's link opens in a new tab and Accept is pressed, the first run starts, a swipe moves the
// chicken a lane, the run is lost and replay is pressed; the run pauses when the page is hidden or
// turned sideways; a reload reaches the menu with the coins and the high score kept. Then the
// advert after a loss, a daily run's ghost and Share, the mouse and keys of a desktop browser, and
// the page's own messages. The screenshots land in $RR_WEB_SHOTS for a person to look at.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { after, before, test } from 'node:test';

import * as page_driver from './page_driver.mjs';

const { summary, waitForSummary } = page_driver;
const shots = process.env.RR_WEB_SHOTS || '.';
const prefsKey = 'roostrush/prefs.json';
const termsAddress = 'https://roostrush.example.com/terms';
let server, browser, context, page;
const problems = [];

async function shoot(name) {
    const png = await page.screenshot({ path: `${shots}/${name}.png` });
    // A blank or failed canvas is one flat colour.
    assert.ok(await page_driver.colourCount(page, png) > 20, `${name}.png is not blank`);
}

// Touches the button once it is shown (menus grow their buttons in).
async function tap(name) {
    await page.waitForFunction((n) => window.rrButtonCentre(n) !== null, name, { timeout: 30000 });
    assert.ok(await page_driver.tapButton(page, name), name);
}

const stored = async () => (await summary(page)).store;

before(async () => {
    mkdirSync(shots, { recursive: true });
    server = await page_driver.serve();
    browser = await page_driver.launch();
    context = await browser.newContext(page_driver.phone);
    // The game's outbound addresses never leave the machine.
    await context.route(/roostrush\.example\.com/, (route) => route.fulfill({ contentType: 'text/html', body: 'terms' }));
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

test('a first visit shows the terms, whose link opens in a new tab, and Accept goes on', async () => {
    await page.goto(server.url);
    await page_driver.waitForFirstFrame(page);
    assert.equal((await summary(page)).scene, 'StartUp_Scene');
    await page.waitForFunction(() => window.rrButtonCentre('DefaultLoad') !== null, null, { timeout: 30000 });
    await shoot('startup');
    const tab = context.waitForEvent('page');
    await tap('Open_TermsAndConditions');
    const terms = await tab;
    await terms.waitForURL(termsAddress);
    await terms.close();
    assert.equal((await summary(page)).scene, 'StartUp_Scene', 'the game stays where it was');
    await tap('DefaultLoad');
    await waitForSummary(page, (s) => s.scene === 'FirstLaunch_Scene', 'the first-launch scene');
    await tap('StartGame');
    await waitForSummary(page, (s) => s.lane !== undefined, 'the first run');
});

test('a swipe by touch moves the chicken a lane', async () => {
    const start = await summary(page);
    await page_driver.swipe(page, { x: 250, y: 500 }, { x: 130, y: 500 });
    await waitForSummary(page, (s) => s.lane === start.lane - 1, 'the chicken in the lane to the left');
    await shoot('run');
});

test('the run is lost and replay is pressed by touch', async () => {
    await waitForSummary(page, (s) => s.lost, 'the crash', 6000);
    await page.waitForFunction(() => window.rrButtonCentre('LoseReplayButton') !== null, null, { timeout: 60000 });
    await shoot('lose');
    const lost = await summary(page);
    assert.ok(lost.high_score > 0);
    await tap('LoseReplayButton');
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

test('a reload goes to the menu with the coins and the high score kept', async () => {
    const before = await stored();
    assert.ok(before.HighScore > 0);
    assert.ok(before.numberOfCoins >= 250, "the earlier visit's coins are kept");
    const saved = JSON.parse(await page.evaluate((key) => localStorage.getItem(key), prefsKey));
    assert.equal(saved.HighScore, before.HighScore);
    await page.reload();
    await page_driver.waitForFirstFrame(page);
    const menu = await waitForSummary(page, (s) => s.scene === 'MainMenu_Scene', 'the menu');
    // Its controls grow in during the intro.
    await waitForSummary(page, (s) => s.game_time > menu.game_time + 3.5, "the end of the menu's intro");
    await shoot('menu');
    const after = await stored();
    assert.equal(after.HighScore, before.HighScore);
    assert.equal(after.numberOfCoins, before.numberOfCoins);
    assert.deepEqual(problems, []);
});

test('the advert after a lost run is closed by touch', async () => {
    const phone = await browser.newContext(page_driver.phone);
    const played = await phone.newPage();
    await played.goto(server.url + '?scene=TestTrack_Scene');
    await page_driver.waitForFirstFrame(played);
    // A fresh store's first loss is followed by an advert (the simulated network fills at once).
    await waitForSummary(played, (s) => s.ads_shown === 1, 'the advert', 6000);
    await played.screenshot({ path: `${shots}/advert.png` });
    assert.ok(await page_driver.tapButton(played, 'AdCloseButton'));
    await played.waitForFunction(() => window.rrButtonCentre('LoseReplayButton') !== null, null, { timeout: 60000 });
    await phone.close();
});

test('a lost daily run keeps its ghost in local storage and Share hands over its recording', async () => {
    const phone = await browser.newContext({ ...page_driver.phone, acceptDownloads: true });
    const played = await phone.newPage();
    await played.goto(server.url + '?scene=MainMenu_Scene&ad-fill=never');
    await page_driver.waitForFirstFrame(played);
    const menu = await waitForSummary(played, (s) => s.scene === 'MainMenu_Scene', 'the menu');
    // Its controls grow in during the intro.
    await waitForSummary(played, (s) => s.game_time > menu.game_time + 3.5, "the end of the menu's intro");
    assert.ok(await page_driver.tapButton(played, 'Daily'));
    const run = await waitForSummary(played, (s) => s.scene === 'Game_Scene' && s.daily, 'the daily run', 600);
    assert.match(run.daily, /^\d{4}-\d{2}-\d{2}$/);
    await played.waitForFunction(() => window.rrButtonCentre('Share') !== null, null, { timeout: 60000 });
    // Headless Chromium shares no files: the recording downloads.
    const handed = played.waitForEvent('download', { timeout: 10000 }).catch(() => null);
    assert.ok(await page_driver.tapButton(played, 'Share'));
    const told = await waitForSummary(played, (s) => s.share_result, 'the share result', 300);
    await played.screenshot({ path: `${shots}/share.png` });
    assert.match(told.share_result, /^(Shared|Downloaded) roostrush-daily-/);
    if (told.share_result.startsWith('Downloaded')) assert.ok(await handed, 'a download');
    assert.ok(await page_driver.tapButton(played, 'LoseMenuButton'));
    await waitForSummary(played, (s) => s.scene === 'MainMenu_Scene', 'the menu again', 600);
    const ghost = await played.evaluate((date) => {
        const key = Object.keys(localStorage).find((k) => k.endsWith(`/ghost-${date}.rec`));
        return key ? localStorage.getItem(key) : null;
    }, run.daily);
    assert.ok(ghost && ghost.includes(`daily ${run.daily}`) && /\bend \d+/.test(ghost), 'the ghost entry');
    await phone.close();
});

test('in a desktop browser a mouse drag and the arrow keys change lanes', async () => {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const desktop = await context.newPage();
    await desktop.goto(server.url + '?scene=TestTrack_Scene&ad-fill=never');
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

// Every scene at every screen shape: each shown control lies on the page and is a finger's size,
// and a screenshot of each is kept for a person to look at.
for (const screen of page_driver.screens) {
    test(`at ${screen.name} every scene fits and every control takes a finger`, async () => {
        const context = await browser.newContext(screen);
        const at = await context.newPage();
        const problems = [];
        const look = async (scene) => {
            problems.push(...(await page_driver.controlProblems(at)).map((p) => `${scene}: ${p}`));
            await at.screenshot({ path: `${shots}/${screen.name}-${scene}.png` });
        };
        const visit = async (query, store, drawn = true) => {
            await at.goto(server.url + 'no-page-here');
            await at.evaluate(([key, text]) => {
                localStorage.clear();
                if (text) localStorage.setItem(key, text);
            }, [prefsKey, store && JSON.stringify(store)]);
            await at.goto(server.url + query);
            if (drawn) await page_driver.waitForFirstFrame(at, 120000);  // software WebGL at 3x on a busy machine
        };
        const shown = (name) => at.waitForFunction((n) => window.rrButtonCentre(n) !== null, name, { timeout: 120000 });
        const press = async (name) => {
            await shown(name);
            assert.ok(await page_driver.tapButton(at, name), name);
        };
        const settle = async (seconds = 0.6) => {
            const now = await summary(at);
            await waitForSummary(at, (s) => s.game_time > now.game_time + seconds, 'the panel settled');
        };

        if (screen.viewport.height < 500) {
            // A phone held sideways asks to be turned and plays nothing until then: not even a
            // first frame is drawn behind the hint.
            await visit('?scene=MainMenu_Scene', { FirstLaunch: 1 }, false);
            await at.waitForSelector('#turn', { state: 'visible', timeout: 120000 });
            await at.waitForFunction(() => {
                try {
                    return window.rrSummary().frames > 0;  // the game runs behind the hint
                } catch {
                    return false;  // not started yet
                }
            }, null, { timeout: 120000, polling: 100 });
            assert.equal(await at.evaluate(() => window.rrFirstFrameMs), undefined, 'nothing is drawn');
            await at.screenshot({ path: `${shots}/${screen.name}-turn.png` });
            await context.close();
            return;
        }
        assert.ok(!(await at.isVisible('#turn')), 'no "turn your phone" hint');

        await visit('');
        await shown('DefaultLoad');
        await look('terms');

        await visit('?scene=FirstLaunch_Scene', { FirstLaunch: 1 });
        await shown('StartGame');
        await look('first-launch');

        // The third launch opens the rate panel over the menu.
        await visit('?scene=MainMenu_Scene', { FirstLaunch: 1, NumberLaunch: 3, numberOfCoins: 450, Bought_Glasses: 1 });
        const menu = await waitForSummary(at, (s) => s.scene === 'MainMenu_Scene', 'the menu');
        await waitForSummary(at, (s) => s.game_time > menu.game_time + 3, "the end of the menu's intro");
        await shown('starButton4');
        await look('rate');
        await press('CloseRatePanel');
        await settle(2);  // the menu's controls grow in again
        await look('menu');
        await press('Settings');
        await shown('OpenOrCloseSettings');
        await settle();
        await look('settings');
        await press('OpenOrCloseSettings');
        await press('Store');
        await shown('OpenOrCloseShop');
        await settle();  // the item pictures are drawn on the frames after the wardrobe opens
        await look('wardrobe');
        await press('OpenOrCloseShop');
        await press('Prize');
        await settle();
        await look('chest');

        // A run: paused, then lost, with the advert a fresh store's first loss brings.
        await visit('?scene=TestTrack_Scene');
        await press('PauseButton');
        await shown('ContinueButton');
        await look('pause');
        await press('ContinueButton');
        await waitForSummary(at, (s) => s.ads_shown === 1, 'the advert', 6000);
        await look('advert');
        await press('AdCloseButton');
        await shown('LoseReplayButton');
        await settle();
        await look('lose');

        await visit('?scene=Wheel_of_Fortune_Scene', { FirstLaunch: 1, numberOfCoins: 120 });
        await shown('TurnButton');
        await look('wheel');

        await context.close();
        assert.deepEqual(problems, []);
    });
}
