// The layout: which of the three the viewport gets, the window's factor, the canvas at device resolution.
let zoom = 1; // the window's factor on the page, in CSS pixels
let layout = 'wide'; // wide: the window fitted; narrow: stacked; short: side by side
let asked = 0; // the canvas's width in device pixels that the core is asked to draw
let clientWidth = 0, clientHeight = 0; // the client area in the core's pixels
let drawing = null; // where a point can go, in the same
let instead = null; // the area Compare's surface is fitted into, in the same, while it is shown
let columns = 3; // Compare's copies abreast: two on a phone upright
// The viewport's size, read again when it is resized: reading it asks the
// browser for a layout of its own.
const viewport = { width: innerWidth, height: innerHeight };

// A length of the core's pixels on the page, in whole device pixels.
const px = (v) => Math.round(v * zoom * devicePixelRatio) / devicePixelRatio;

// A control at its scaled edges, so that neighbours stay side by side;
// a button on a panel from the panel's outer corner, over its bevel (the
// panel's inset, [left, top]), as the core places it. In the column of the
// other layouts the page's style places it.
function place(el, c, inset = [0, 0]) {
  const flow = layout !== 'wide';
  el.style.left = flow ? '' : px(c.left) - inset[0] + 'px';
  el.style.top = flow ? '' : px(c.top) - inset[1] + 'px';
  el.style.width = flow ? '' : px(c.left + c.width) - px(c.left) + 'px';
  el.style.height = flow ? '' : px(c.top + c.height) - px(c.top) + 'px';
  // its words centred in the rows the client area shows of it
  el.style.paddingBottom = flow ? '' : px(Math.max(0, c.top + c.height - clientHeight)) + 'px';
  el.style.display = c.visible ? '' : 'none';
}

// Device pixels a CSS pixel of the page covers, a pinch zoom included.
const deviceRatio = () => devicePixelRatio * (window.visualViewport ? visualViewport.scale : 1);

// The fewest whole CSS pixels that are whole device pixels too (2 at a
// ratio of 1.5): the canvas stands on that grid, so that each of its
// pixels is one pixel of the screen.
function grid() {
  for (let q = 1; q <= 8; ++q)
    if (Math.abs(q * devicePixelRatio - Math.round(q * devicePixelRatio)) < 1e-6) return q;
  return 1;
}
// The grid step in device pixels; 1 while a pinch zoom enlarges the page.
const gridStep = () => window.visualViewport && visualViewport.scale !== 1 ? 1 : Math.round(grid() * devicePixelRatio);
// The most grid steps, at most n, across a picture whose height in device
// pixels is whole grid steps too (the nearest below, else n): a canvas
// whose height is not is resampled by the screen. The window's panels are
// placed at that factor.
function wholeSteps(n, ui, step) {
  for (let k = n; k > 0 && k > n - 8; --k) if (Math.round(ui.height * k * step / ui.width) % step === 0) return k;
  return n;
}
// The canvas's backing store: the core's drawing, and under it the rows
// that make its height whole grid steps (in the column of the other
// layouts, where the window's size is free, in the client's colour).
function backing() {
  const w = K.width(), h = K.height(), step = gridStep();
  return [w, w === asked ? Math.ceil(h / step) * step : h];
}

// The window's height over its client area at 1x: the caption bar, the
// menu bar and the control bar, as the core gives them.
const frameHeight = (ui) => ui.frame.caption + ui.frame.menu + ui.frame.bar;

// The layout by the viewport's shape and pointer: upright, narrow; on a
// touch screen, or where the window with its control bar does not fit at
// factor 1, short; else wide.
// The Algorithm panel's width beside the window in the wide layout (the
// page's style has it), 8 pixels apart and from the viewport's edge.
const codeWidth = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--code'));
let coded = false; // the panel is open
const coarse = matchMedia('(pointer: coarse)'); // a touch screen
function chooseLayout(w, h) {
  if (coded) w += codeWidth + 16;
  if (viewport.height > viewport.width) return 'narrow';
  if (coarse.matches || viewport.width < w || viewport.height < h) return 'short';
  return 'wide';
}
let arranged = ''; // the layout, and whether the Algorithm panel is open, that the page is arranged for
function setLayout(name) {
  const body = document.body.classList;
  if (name + coded === arranged) return;
  stageBox = null;
  if (name !== layout) closeMenus();
  layout = name;
  arranged = name + coded;
  body.toggle('flow', name !== 'wide');
  body.toggle('narrow', name === 'narrow');
  body.toggle('short', name === 'short');
  body.toggle('coded', coded);
  // Wide: the status line and the step buttons over the picture, the
  // control bar under the window, the Algorithm panel beside it. Narrow:
  // under the picture the Algorithm panel, then the column of the status
  // line, the step buttons and the bar. Short: the column beside the
  // picture holds the status line and the step buttons, and the
  // Algorithm panel under them, the status line then going under the
  // picture; the bar is under the picture.
  const [steps, status] = panels;
  const hint = panels[2];
  const moves = name === 'wide' ? [[client, hint, area], [client, steps, hint], [client, status, hint], [side, bar], [document.body, code, messageBox]]
    : name === 'narrow' ? [[side, hint], [side, status], [side, steps], [side, bar], [win, code, side]]
      : [[win, bar], [side, hint], [side, steps], [side, code], coded ? [win, status, bar] : [side, status, steps]];
  for (const [parent, node, before = null] of moves) parent.insertBefore(node, before); // each [parent, node, before]
}

// The sizes the page's style lays the window out by: the core's (its
// client width, its bars at 1x) and the grid of whole device pixels.
function frameSizes(ui) {
  const root = document.documentElement.style;
  root.setProperty('--q', grid() + 'px');
  root.setProperty('--client-width', ui.width);
  root.setProperty('--caption-bar', ui.frame.caption);
  root.setProperty('--menu-bar', ui.frame.menu);
  root.setProperty('--control-bar', ui.frame.bar);
}

// The window's factor in the wide layout: the most that fits, beside the
// Algorithm panel if it is open. The page's style places the window.
function fitWide(ui) {
  const w = ui.width, h = ui.height + frameHeight(ui);
  const step = Math.round(grid() * devicePixelRatio), room = viewport.width - (coded ? codeWidth + 16 : 0);
  zoom = Math.min(room / w, viewport.height / h);
  zoom = wholeSteps(Math.max(1, Math.floor(w * zoom * devicePixelRatio / step)), ui, step) * step / devicePixelRatio / w;
  document.documentElement.style.setProperty('--k', zoom);
  client.style.left = client.style.top = '';
}

// In the other layouts the picture is as large as its place allows, its
// width a whole number of grid steps, centred across on that grid.
function fitFlow(ui) {
  const w = ui.width, q = grid(), root = document.documentElement.style;
  root.setProperty('--k', 1);
  root.setProperty('--picture', w + ' / ' + ui.height); // the picture's shape, for the page's style
  const r = stageBox || (stageBox = stage.getBoundingClientRect()), step = Math.round(q * devicePixelRatio);
  zoom = Math.min(r.width / w, r.height / ui.height);
  zoom = Math.max(1, Math.floor(w * zoom * devicePixelRatio / step)) * step / devicePixelRatio / w;
  const x = Math.round((r.left + (r.width - w * zoom) / 2) / q) * q, y = Math.ceil(r.top / q) * q;
  client.style.left = x - r.left + 'px';
  client.style.top = y - r.top + 'px';
}

// The picture's place as the last layout left it: a press reads no layout
// of its own. When the place or the bar above it changes size, the browser
// says so after its layout, before it paints, and the page is shown again.
let stageBox = null;
const placeWatch = new ResizeObserver(() => {
  stageBox = null;
  if (layout !== 'wide' && shownUi) showPicture(shownUi);
});
placeWatch.observe(stage);
placeWatch.observe($('#top'));

// The core draws the canvas at the resolution it is shown at: its width
// the window's factor gives, a whole number of grid steps (unless a pinch
// zoom enlarges it), and so its height the one the panels are placed at.
function drawAt(ui) {
  const w = ui.width;
  client.style.width = px(w) + 'px';
  client.style.height = px(ui.height) + 'px';
  const step = gridStep();
  asked = Math.round(w * zoom * deviceRatio() / step) * step;
  K.scale(asked / w);
  K.zoom(zoom); // the room view's labels readable at this size
}

// The canvas shown at its drawing's size in device pixels (its backing
// store's, unless that is a stand-in); a drawing larger than the core
// draws (above 8) or smaller than 1x is scaled by the browser, smoothly.
function sizeCanvas(width = canvas.width, height = canvas.height) {
  const ratio = deviceRatio(), exact = width === asked; // else the core drew at 1 or 8
  canvas.style.width = (exact ? width / ratio : px(clientWidth)) + 'px';
  canvas.style.height = (exact ? height / ratio : px(clientHeight)) + 'px';
  client.style.width = canvas.style.width; // the client area holds it whole
  client.style.height = canvas.style.height;
  canvas.style.imageRendering = exact ? 'pixelated' : 'auto';
  // where a point can go, at its edges in whole device pixels
  const kx = parseFloat(canvas.style.width) / clientWidth, ky = parseFloat(canvas.style.height) / clientHeight;
  const at = (v, k) => Math.round(v * k * ratio) / ratio + 'px';
  area.style.left = at(drawing.left, kx);
  area.style.top = at(drawing.top, ky);
  area.style.width = parseFloat(at(drawing.right, kx)) - parseFloat(at(drawing.left, kx)) + 'px';
  area.style.height = parseFloat(at(drawing.bottom, ky)) - parseFloat(at(drawing.top, ky)) + 'px';
}

// The help over the window under its menu bar (the bar of the menu button
// on the other layouts), at the window's factor.
function placeHelp() {
  if (help.hidden) return;
  const r = win.getBoundingClientRect(), top = (layout === 'wide' ? menubar : $('#top')).getBoundingClientRect().bottom;
  Object.assign(help.style, { left: r.left + 'px', top: top + 'px', width: r.width + 'px',
    height: Math.min(r.bottom, viewport.height) - top + 'px' });
}

// A list that scrolls shows that it does: a mark at each edge with more
// beyond it (a finger's scroll shows no bar). The help is one long text.
const scrollers = [menubar, side, code.querySelector('.text')];
function markScroll(el) {
  const more = el.scrollHeight - el.clientHeight, scrolls = /auto|scroll/.test(getComputedStyle(el).overflowY);
  el.classList.toggle('more-up', scrolls && more > 1 && el.scrollTop > 1);
  el.classList.toggle('more-down', scrolls && more > 1 && el.scrollTop < more - 1);
}
for (const el of scrollers) el.addEventListener('scroll', () => markScroll(el), { passive: true });
// after a change, in the next frame: its layout once, not in every press
let marking = false;
function markScrollsSoon() {
  if (marking) return;
  marking = true;
  requestAnimationFrame(() => { marking = false; scrollers.forEach(markScroll); });
}
