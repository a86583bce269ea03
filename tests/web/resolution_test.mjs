// The phone page's drawing: the buffer's resolution follows the stored "Graphics" setting on a
// 3x phone, and nothing is drawn while the page is hidden or the "turn your phone" hint shows.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import * as page_driver from './page_driver.mjs';

const prefsKey = 'roostrush/prefs.json';
let server, browser;

before(async () => {
    server = await page_driver.serve();
    browser = await page_driver.launch();
});

after(async () => {
    await browser?.close();
    server?.stop();
});

// A fresh phone whose store holds `prefs`, past its first frame; counts the page's draw calls.
async function phoneWith(prefs) {
    const context = await browser.newContext(page_driver.phone);
    const page = await context.newPage();
    await page.addInitScript(() => {
        window.rrDraws = 0;
        const draw = WebGL2RenderingContext.prototype.drawElements;
        WebGL2RenderingContext.prototype.drawElements = function (...args) {
            ++window.rrDraws;
            return draw.apply(this, args);
        };
    });
    await page.goto(server.url + 'no-page-here');
    await page.evaluate(([key, text]) => localStorage.setItem(key, text), [prefsKey, JSON.stringify(prefs)]);
    await page.goto(server.url + '?scene=MainMenu_Scene');
    await page_driver.waitForFirstFrame(page);
    return page;
}

const bufferWidth = (page) => page.evaluate(() => document.getElementById('canvas').width);

test('the drawing buffer follows the Graphics setting on a 390-wide phone at 3x', async () => {
    const cases = [
        { prefs: {}, least: 390, most: 780 },  // auto: at most 2x, lower while frames run long
        { prefs: { Graphics: 0 }, least: 390, most: 780 },
        { prefs: { Graphics: 1 }, least: 1170, most: 1170 },  // sharp: the phone's own 3x
        { prefs: { Graphics: 2 }, least: 390, most: 390 },    // fast: one pixel per CSS pixel
        { prefs: { Graphics: 9 }, least: 390, most: 780 },    // an unknown value reads as auto
    ];
    for (const c of cases) {
        const page = await phoneWith(c.prefs);
        for (let i = 0; i < 10; ++i) await page_driver.nextFrame(page);
        const width = await bufferWidth(page);
        assert.ok(width >= c.least && width <= c.most, `${JSON.stringify(c.prefs)}: ${width} pixels wide`);
        await page.context().close();
    }
});

test('nothing is drawn while the page is hidden or the phone is held sideways', async () => {
    const page = await phoneWith({ FirstLaunch: 1 });
    const drawsOver = async (frames) => {
        const start = await page.evaluate(() => window.rrDraws);
        for (let i = 0; i < frames; ++i) await page_driver.nextFrame(page);
        return (await page.evaluate(() => window.rrDraws)) - start;
    };
    assert.ok(await drawsOver(5) > 0, 'the menu is drawn');

    await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        document.dispatchEvent(new Event('visibilitychange'));
    });
    await drawsOver(2);  // the game sees the change at its next frame
    assert.equal(await drawsOver(10), 0, 'hidden');
    await page.evaluate(() => {
        delete document.hidden;
        document.dispatchEvent(new Event('visibilitychange'));
    });
    assert.ok(await drawsOver(5) > 0, 'shown again');

    await page.setViewportSize({ width: 844, height: 390 });
    await drawsOver(2);
    assert.equal(await drawsOver(10), 0, 'behind the turn hint');
    await page.setViewportSize(page_driver.phone.viewport);
    assert.ok(await drawsOver(5) > 0, 'upright again');
    await page.context().close();
});
