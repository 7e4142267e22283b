// Headless Chromium for the page's tests, through puppeteer-core.
'use strict';

// Starts the Chromium at `chromium`; as root (a container, CI) it runs only
// without its sandbox.
function avviaChromium(puppeteer, chromium) {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
  });
}

module.exports = { avviaChromium };
