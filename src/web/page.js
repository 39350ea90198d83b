// The page: shows the core's canvas and controls, and hands every user
// action to the core. Nothing here decides what the program does.
'use strict';
var Module = {
  print: function (t) { console.log(t); },
  printErr: function (t) { console.warn(t); },
  postRun: [function () { kolmarPage(); }],
};

function kolmarPage() {
  // A call into the core. Text goes on the core's heap as UTF-8, however
  // long (the loader's own copy on the stack fails on a few MB): a 'string'
  // as a pointer, a 'text' as a pointer and its length in bytes.
  const encoder = new TextEncoder();
  function core(name, returns, types) {
    const f = Module['_' + name];
    return (...args) => {
      const held = [], c = [];
      try {
        types.forEach((t, i) => {
          if (t === 'number') return c.push(args[i]);
          const bytes = encoder.encode(String(args[i]));
          const p = Module._malloc(bytes.length + 1);
          if (!p) throw new Error('no memory for ' + bytes.length + ' bytes of text');
          held.push(p);
          Module.HEAPU8.set(bytes, p);
          Module.HEAPU8[p + bytes.length] = 0;
          c.push(p);
          if (t === 'text') c.push(bytes.length);
        });
        const r = f(...c);
        return returns === 'string' ? Module.UTF8ToString(r) : r;
      } finally {
        held.forEach((p) => Module._free(p));
      }
    };
  }
  const K = {
    ui: core('kolmar_ui', 'string', []),
    events: core('kolmar_events', 'string', []),
    mouse: core('kolmar_mouse', null, ['number', 'number', 'number']),
    pointer: core('kolmar_pointer', null, ['number', 'number']),
    menu: core('kolmar_menu', null, ['string']),
    press: core('kolmar_press', null, ['number']),
    goto: core('kolmar_goto', null, ['number']),
    answer: core('kolmar_answer', null, ['string']),
    key: core('kolmar_key', 'number', ['string']),
    lang: core('kolmar_lang', null, ['string', 'number']),
    tick: core('kolmar_tick', 'number', ['number']),
    script: core('kolmar_script', 'string', ['string']),
    pixels: core('kolmar_pixels', 'number', []),
    width: core('kolmar_width', 'number', []),
    scale: core('kolmar_scale', null, ['number']),
    zoom: core('kolmar_zoom', null, ['number']),
    height: core('kolmar_height', 'number', []),
    open: core('kolmar_open', 'number', ['text', 'string']),
    lesson: core('kolmar_lesson', 'string', []),
    resume: core('kolmar_resume', 'number', ['string', 'number', 'string']),
  };
  const $ = (s) => document.querySelector(s);
  const win = $('#window'), client = $('#client'), canvas = $('#canvas'), stage = $('#stage'), side = $('#side');
  const menubar = $('#menubar'), menuButton = $('#menubutton'), bar = $('#bar');
  const ctx = canvas.getContext('2d');
  const messageBox = $('#message'), filesBox = $('#files'), inputBox = $('#input'), help = $('#help');
  const saveBox = $('#save'), shareBox = $('#share'), code = $('#code'), area = $('#area'), learner = $('#learner');
  const panels = [], buttons = [];
  let messages = [];
  // a course's LMS, when the page runs in one (below)
  const lms = { api: null, sets: [], want: 3, pass: 80, algorithm: 'choice', since: 0, reported: false, over: false };
  let lmsTexts = {};
  let zoom = 1; // the window's factor on the page, in CSS pixels
  let layout = 'wide'; // wide: the window fitted; narrow: stacked; short: side by side
  let asked = 628; // the canvas's width in device pixels that the core is asked to draw
  let clientWidth = 628, clientHeight = 410; // the client area in the core's pixels
  let drawing = { left: 10, top: 10, right: 622, bottom: 341 }; // where a point can go, in the same
  let firstFrame = false;

  // ------------------------------------------------------------ drawing
  function putPixels() {
    const w = K.width(), h = K.height(), [, height] = backing();
    if (canvas.width !== w || canvas.height !== height) {
      canvas.width = w;
      canvas.height = height;
    }
    sizeCanvas();
    // the surface's bytes are red, green, blue, alpha already: no copy
    ctx.putImageData(new ImageData(new Uint8ClampedArray(Module.HEAPU8.buffer, K.pixels(), w * h * 4), w, h), 0, 0);
  }

  // A length of the core's pixels on the page, in whole device pixels.
  const px = (v) => Math.round(v * zoom * devicePixelRatio) / devicePixelRatio;

  // A control at its scaled edges, so that neighbours stay side by side;
  // a button on a panel from the panel's outer corner, over its bevel, as
  // the core places it. In the column of the other layouts the page's
  // style places it.
  function place(el, c) {
    const flow = layout !== 'wide', inner = el.parentNode === client ? null : el.parentNode;
    el.style.left = flow ? '' : px(c.left) - (inner ? inner.clientLeft : 0) + 'px';
    el.style.top = flow ? '' : px(c.top) - (inner ? inner.clientTop : 0) + 'px';
    el.style.width = flow ? '' : px(c.left + c.width) - px(c.left) + 'px';
    el.style.height = flow ? '' : px(c.top + c.height) - px(c.top) + 'px';
    // its words centred in the rows the client area shows of it
    el.style.paddingBottom = flow ? '' : px(Math.max(0, c.top + c.height - clientHeight)) + 'px';
    el.style.display = c.visible ? '' : 'none';
  }

  // Device pixels a CSS pixel of the page covers, a pinch zoom included.
  const deviceRatio = () => devicePixelRatio * (window.visualViewport ? visualViewport.scale : 1);

  // The window fitted to the browser window by a real factor, centred; the
  // core draws the canvas at the resolution it is shown at.
  // The fewest whole CSS pixels that are whole device pixels too (2 at a
  // ratio of 1.5): the canvas stands on that grid, so that each of its
  // pixels is one pixel of the screen.
  function grid() {
    for (let q = 1; q <= 8; ++q)
      if (Math.abs(q * devicePixelRatio - Math.round(q * devicePixelRatio)) < 1e-6) return q;
    return 1;
  }
  const onGrid = (v, q) => Math.max(q, Math.round(v / q) * q);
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

  // The layout by the viewport's shape and pointer: upright, narrow; on a
  // touch screen, or where the window with its control bar does not fit at
  // factor 1, short; else wide.
  // The Algorithm panel's width beside the window in the wide layout.
  const codeWidth = 360;
  let coded = false; // the panel is open
  function chooseLayout(w, h) {
    if (coded) w += codeWidth + 16;
    if (innerHeight > innerWidth) return 'narrow';
    if (matchMedia('(pointer: coarse)').matches || innerWidth < w || innerHeight < h) return 'short';
    return 'wide';
  }
  let arranged = ''; // the layout, and whether the Algorithm panel is open, that the page is arranged for
  function setLayout(name) {
    const body = document.body.classList;
    if (name + coded === arranged) return;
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

  // The window's factor in the wide layout, with the core's sizes: its
  // client area, the caption bar and menu bar and the control bar.
  function fitWide(ui) {
    const f = ui.frame, w = ui.width, h = ui.height + f.caption + f.menu + f.bar, q = grid(), root = document.documentElement.style;
    const step = Math.round(q * devicePixelRatio);
    const pad = coded ? 8 : 0, room = innerWidth - (coded ? codeWidth + 2 * pad : 0);
    zoom = Math.min(room / w, innerHeight / h);
    zoom = wholeSteps(Math.max(1, Math.floor(w * zoom * devicePixelRatio / step)), ui, step) * step / devicePixelRatio / w;
    root.setProperty('--k', zoom);
    root.setProperty('--caption', onGrid(f.caption * zoom, q) + 'px');
    root.setProperty('--menu', onGrid(f.menu * zoom, q) - 1 + 'px'); // and a line of 1
    root.setProperty('--bar', onGrid(f.bar * zoom, q) + 'px');
    win.style.width = px(w) + 'px';
    win.style.left = Math.floor((pad + Math.max(0, (room - w * zoom) / 2)) / q) * q + 'px';
    client.style.left = client.style.top = '';
  }

  // In the other layouts the picture is as large as its place allows, its
  // width a whole number of grid steps, centred across on that grid.
  function fitFlow(ui) {
    const w = ui.width, q = grid(), root = document.documentElement.style;
    root.setProperty('--k', 1);
    win.style.left = win.style.width = '';
    root.setProperty('--picture', w + ' / ' + ui.height); // the picture's shape, for the page's style
    const r = stage.getBoundingClientRect(), step = Math.round(q * devicePixelRatio);
    zoom = Math.min(r.width / w, r.height / ui.height);
    zoom = Math.max(1, Math.floor(w * zoom * devicePixelRatio / step)) * step / devicePixelRatio / w;
    const x = Math.round((r.left + (r.width - w * zoom) / 2) / q) * q, y = Math.ceil(r.top / q) * q;
    client.style.left = x - r.left + 'px';
    client.style.top = y - r.top + 'px';
  }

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

  // The canvas shown at its backing store's size in device pixels; a
  // drawing larger than the core draws (above 8) or smaller than 1x is
  // scaled by the browser, smoothly.
  function sizeCanvas() {
    const ratio = deviceRatio(), exact = canvas.width === asked; // else the core drew at 1 or 8
    canvas.style.width = (exact ? canvas.width / ratio : px(clientWidth)) + 'px';
    canvas.style.height = (exact ? canvas.height / ratio : px(clientHeight)) + 'px';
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

  // The Algorithm panel's text: the numbered lines, the one the last press
  // ran marked, the watch and the counts under them.
  function fillCode(c) {
    code.querySelector('.title').textContent = c.title;
    const ol = code.querySelector('ol'), notes = code.querySelector('.notes');
    ol.textContent = '';
    c.lines.forEach((t, i) => {
      const li = document.createElement('li');
      li.textContent = t;
      if (i + 1 === c.line) { li.className = 'on'; li.setAttribute('aria-current', 'step'); }
      ol.appendChild(li);
    });
    notes.textContent = '';
    for (const t of c.notes) notes.appendChild(document.createElement('div')).textContent = t;
  }
  // Beside the window on the wide layout; on the others the page's style
  // places it, under the picture or in the column, scrolling inside itself.
  function placeCode() {
    if (code.hidden) return;
    const s = code.style, r = win.getBoundingClientRect(), wide = layout === 'wide';
    s.left = wide ? Math.min(r.right + 8, innerWidth - codeWidth) + 'px' : '';
    s.top = wide ? r.top + 'px' : '';
    s.width = wide ? codeWidth - 4 + 'px' : '';
    s.height = wide ? Math.min(r.height, innerHeight - r.top) + 'px' : '';
  }
  // The help over the window under its menu bar (the bar of the menu button
  // on the other layouts), at the window's factor.
  function placeHelp() {
    if (help.hidden) return;
    const r = win.getBoundingClientRect(), top = (layout === 'wide' ? menubar : $('#top')).getBoundingClientRect().bottom;
    Object.assign(help.style, { left: r.left + 'px', top: top + 'px', width: r.width + 'px',
      height: Math.min(r.bottom, innerHeight) - top + 'px' });
  }

  function render() {
    const ui = JSON.parse(K.ui()), ev = JSON.parse(K.events());
    coded = !!ui.code;
    code.hidden = !coded;
    if (coded) fillCode(ui.code);
    client.style.background = ui.color;
    clientWidth = ui.width;
    clientHeight = ui.height;
    drawing = ui.area;
    setLayout(chooseLayout(ui.width + 2, ui.height + ui.frame.caption + ui.frame.menu + ui.frame.bar));
    if (layout === 'wide') fitWide(ui);
    if (ui.menu) buildMenu(ui.menu);
    if (ui.keyNames) keyNames = ui.keyNames;
    if (ui.texts) {
      for (const k of ['open', 'local', 'cancel', 'close', 'help', 'save', 'lesson', 'pointfile', 'share', 'copy', 'locallink',
        'menubutton', 'none', 'next', 'showme', 'newset'])
        document.querySelectorAll('.t-' + k).forEach((e) => { e.textContent = ui.texts[k]; });
      bar.querySelectorAll('button').forEach((b) => { b.title = ui.texts[b.dataset.text]; b.ariaLabel = b.title; });
      bar.ariaLabel = ui.texts.controls;
      lmsTexts = { refused: ui.texts.lmsrefused, next: ui.texts.lmsnext, passed: ui.texts.lmspassed, failed: ui.texts.lmsfailed };
      document.documentElement.lang = ui.texts.lang;
    }
    ui.panels.forEach((p, i) => {
      const el = panels[i];
      place(el, p);
      el.className = 'panel ' + p.bevel + (p.caption ? '' : ' blank');
      el.style.background = p.color;
      el.style.color = p.font;
      // a caption set anew is a new text node, so that the status line is
      // read out at every press, the same words again too
      if (el.firstChild && el.firstChild.nodeType === 3 && el.dataset.said === String(p.said)) {
        if (el.firstChild.nodeValue !== p.caption) el.firstChild.nodeValue = p.caption;
      } else if (el.firstChild && el.firstChild.nodeType === 3) {
        el.replaceChild(document.createTextNode(p.caption), el.firstChild);
      } else el.insertBefore(document.createTextNode(p.caption), el.firstChild);
      el.dataset.said = p.said;
    });
    ui.buttons.forEach((b, i) => {
      const el = buttons[i];
      place(el, b);
      el.disabled = !b.enabled;
      if (el.textContent !== b.caption) el.textContent = b.caption;
    });
    // the control bar's buttons: enabled where their keys would act
    bar.querySelectorAll('button').forEach((b) => { b.disabled = !ui.keys[b.dataset.key]; });
    bar.querySelector('[data-key="0"]').hidden = !ui.keys['0']; // "none", while a question waits
    // an exercise's own: "Show me" and "New set"; it hides the run's total and the timeline
    for (const k of ['S', 'N']) bar.querySelector('[data-key="' + k + '"]').hidden = !ui.exercise;
    bar.querySelector('[data-key=P]').setAttribute('aria-pressed', ui.autoplay);
    showTimeline(ui.timeline);
    if (canvas.getAttribute('aria-label') !== ui.picture) canvas.setAttribute('aria-label', ui.picture);
    if (layout !== 'wide') fitFlow(ui);
    placeCode();
    placeHelp();
    drawAt(ui);
    const [width, height] = backing();
    if (ev.canvasChanged || canvas.width !== width || canvas.height !== height) putPixels();
    else sizeCanvas();
    if (document.title !== ui.title) document.title = $('#caption').textContent = ui.title;
    messages = messages.concat(ev.messages);
    if (lms.api) lmsSync(ui);
    if (ev.help) showHelp(ev.help);
    for (const f of ev.downloads) download(f.name, f.text);
    if (ev.dialog && ev.dialog.kind === 'file') showFiles(ev.dialog.examples);
    if (ev.dialog && ev.dialog.kind === 'text') showInput(ev.dialog);
    if (ev.dialog && ev.dialog.kind === 'save') saveBox.showModal();
    if (ev.share) showShare(ev.share);
    // the language the user chooses is remembered for the next visit
    if (ev.chosenLanguage) try { localStorage.setItem('kolmar.lang', ev.chosenLanguage); } catch (err) { /* none */ }
    // and whether the Algorithm panel is open
    if (ev.chosenAlgorithm !== null)
      try { localStorage.setItem('kolmar.algorithm', ev.chosenAlgorithm ? '1' : '0'); } catch (err) { /* none */ }
    // and the view
    if (ev.chosenView !== null) try { localStorage.setItem('kolmar.view', ev.chosenView); } catch (err) { /* none */ }
    nextMessage();
    scrollers.forEach(markScroll);
    keep();
    if (!firstFrame) { // the time from navigation to the first frame drawn, for benchmarks
      firstFrame = true;
      requestAnimationFrame(() => { window.kolmarFirstFrame = performance.now(); });
    }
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

  // The run while a demonstration runs: step k of N, the timeline at k with
  // its key steps ticked; the status line's announcement carries the counter.
  const timeline = $('#timeline'), counter = $('#counter'), slider = $('#slider'), ticks = $('#ticks');
  const spoken = document.createElement('span');
  spoken.className = 'sr';
  function showTimeline(t) {
    timeline.hidden = !t;
    spoken.textContent = t ? ' ' + t.counter + '.' : '';
    if (!t) return;
    counter.textContent = t.counter;
    slider.max = t.steps;
    slider.value = t.step;
    slider.setAttribute('aria-valuetext', t.counter);
    slider.setAttribute('aria-label', t.name);
    slider.parentNode.hidden = !t.shown;
    const marks = t.steps + ':' + t.keySteps.join(',');
    if (ticks.dataset.marks === marks) return;
    ticks.dataset.marks = marks;
    ticks.textContent = '';
    for (const k of t.keySteps) ticks.appendChild(document.createElement('span')).style.left = (100 * k / Math.max(1, t.steps)) + '%';
  }
  // A drag goes to the step under the thumb, once a frame however fast it moves.
  let wanted = null;
  slider.addEventListener('input', () => {
    if (wanted === null) requestAnimationFrame(() => { const k = wanted; wanted = null; act(() => K.goto(k)); });
    wanted = Number(slider.value);
  });

  // ------------------------------------------------------------ input
  const modal = () => messageBox.open || filesBox.open || inputBox.open || saveBox.open || shareBox.open;
  // A user action, while no dialog is open; then the page shows its result.
  function act(f) {
    if (modal()) return;
    f();
    render();
  }

  // The menu bar: titles that open their menus by a click, Enter, Space or
  // Down; on the narrow and short layouts all of it behind the menu button.
  function closeMenus() {
    menubar.querySelectorAll('.open').forEach((m) => {
      m.classList.remove('open');
      m.firstChild.setAttribute('aria-expanded', 'false');
    });
  }
  function closeAll() {
    closeMenus();
    document.body.classList.remove('menus');
    menuButton.setAttribute('aria-expanded', 'false');
  }
  function openMenu(box, focusFirst) {
    closeMenus();
    box.classList.add('open');
    box.firstChild.setAttribute('aria-expanded', 'true');
    const first = box.querySelector('.items button');
    if (focusFirst && first) first.focus();
    markScroll(menubar);
  }
  const titles = () => [...menubar.querySelectorAll('button.title')];
  function buildMenu(menu) {
    menubar.textContent = '';
    for (const item of menu) {
      const box = document.createElement('div');
      box.className = 'menu';
      box.setAttribute('role', 'none');
      const title = document.createElement('button');
      title.className = 'title';
      title.textContent = item.caption;
      title.setAttribute('role', 'menuitem');
      title.addEventListener('mousedown', (e) => e.preventDefault()); // a click leaves the keys to the steps
      box.appendChild(title);
      if (item.list) {
        title.setAttribute('aria-haspopup', 'menu');
        title.setAttribute('aria-expanded', 'false');
        const list = document.createElement('div');
        list.className = 'items';
        list.setAttribute('role', 'menu');
        list.ariaLabel = item.caption;
        for (const sub of item.items) {
          const b = document.createElement('button');
          b.textContent = (sub.checked ? '√ ' : '') + sub.caption; // a tick the controls' own face has
          b.setAttribute('role', sub.checked ? 'menuitemcheckbox' : 'menuitem');
          if (sub.checked) b.setAttribute('aria-checked', 'true');
          b.addEventListener('mousedown', (e) => e.preventDefault());
          b.addEventListener('click', (e) => {
            e.stopPropagation();
            closeAll();
            if (e.detail === 0) (layout === 'wide' ? title : menuButton).focus(); // chosen by a key: back to the bar
            const idle = panels[0].style.display === 'none';
            act(() => K.menu(sub.caption));
            // a demonstration chosen by a key: the picture takes the focus, so that the keys step it
            if (e.detail === 0 && idle && panels[0].style.display !== 'none' && !modal()) canvas.focus();
          });
          list.appendChild(b);
        }
        box.appendChild(list);
        title.addEventListener('click', (e) => {
          e.stopPropagation();
          if (box.classList.contains('open')) closeMenus();
          else openMenu(box, e.detail === 0);
        });
      } else {
        title.addEventListener('click', () => { closeAll(); act(() => K.menu(item.caption)); });
      }
      menubar.appendChild(box);
    }
  }
  document.addEventListener('click', (e) => { if (!menuButton.contains(e.target)) closeAll(); });
  menuButton.addEventListener('click', () => {
    const open = !document.body.classList.contains('menus');
    closeAll();
    if (!open) return;
    document.documentElement.style.setProperty('--menutop', $('#top').getBoundingClientRect().bottom + 'px');
    document.body.classList.add('menus');
    menuButton.setAttribute('aria-expanded', 'true');
    titles()[0].focus();
    markScroll(menubar);
  });

  // Keys while a menu is open, or the menu button's list shows: the arrows
  // move, Enter and Space choose (the buttons' own), Esc closes; nothing
  // else acts.
  function menuKey(e, open) {
    const shown = [...menubar.querySelectorAll('button')].filter((b) => b.offsetParent !== null);
    const inMenu = open && layout === 'wide' ? [...open.querySelectorAll('.items button')] : shown;
    const i = inMenu.indexOf(document.activeElement);
    if (e.key === 'Escape') {
      const back = layout === 'wide' && open ? open.firstChild : menuButton;
      closeAll();
      back.focus();
    } else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      const n = inMenu.length, down = e.key === 'ArrowDown';
      if (n) inMenu[i < 0 ? (down ? 0 : n - 1) : (i + (down ? 1 : n - 1)) % n].focus();
    } else if ((e.key === 'ArrowLeft' || e.key === 'ArrowRight') && open && layout === 'wide') {
      const t = titles().filter((b) => b.hasAttribute('aria-haspopup')), k = t.indexOf(open.firstChild);
      openMenu(t[(k + (e.key === 'ArrowRight' ? 1 : t.length - 1)) % t.length].parentNode, true);
    } else return; // Enter, Space and Tab do what they do on the focused item
    e.preventDefault();
  }
  // Keys on a focused title with no menu open: Down opens it, the left and
  // right arrows move between the titles. True when used.
  function titleKey(e) {
    const t = titles(), i = t.indexOf(document.activeElement);
    if (i < 0) return false;
    if (e.key === 'ArrowDown' && t[i].hasAttribute('aria-haspopup')) openMenu(t[i].parentNode, true);
    else if (e.key === 'ArrowLeft' || e.key === 'ArrowRight') t[(i + (e.key === 'ArrowRight' ? 1 : t.length - 1)) % t.length].focus();
    else return e.key === 'Enter' || e.key === ' ' || e.key === 'Escape';
    e.preventDefault();
    return true;
  }

  // the core's client pixel under a pointer position
  function at(e) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * canvas.width / r.width * clientWidth / K.width()),
            Math.floor((e.clientY - r.top) * canvas.height / r.height * clientHeight / K.height())];
  }
  // A click names a practice answer within 24 CSS pixels of a point (never
  // less than the core's own reach); a finger's near miss asks again.
  function pointer(touch) {
    K.pointer(Math.ceil(24 * clientWidth / canvas.getBoundingClientRect().width), touch ? 1 : 0);
  }
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('mousedown', (e) => {
    const [x, y] = at(e);
    pointer(false);
    act(() => K.mouse(e.button === 2 ? 1 : e.button === 1 ? 2 : 0, x, y));
  });
  // On a touch screen a long press is a right click, a tap a left click; a
  // second finger (a pinch) is neither. Only events that can be cancelled
  // are: the browser's own pinch zoom stays.
  let touch = null;
  canvas.addEventListener('touchstart', (e) => {
    if (touch) clearTimeout(touch.timer);
    touch = null;
    if (e.touches.length !== 1) return;
    const t = e.changedTouches[0];
    const [x, y] = at(t);
    touch = { x, y, cx: t.clientX, cy: t.clientY,
      timer: setTimeout(() => { touch = null; act(() => K.mouse(1, x, y)); }, 500) };
  }, { passive: true });
  canvas.addEventListener('touchmove', (e) => {
    const t = e.changedTouches[0];
    if (touch && Math.hypot(t.clientX - touch.cx, t.clientY - touch.cy) > 10) {
      clearTimeout(touch.timer);
      touch = null;
    }
  }, { passive: true });
  canvas.addEventListener('touchend', (e) => {
    if (e.cancelable) e.preventDefault(); // no mouse events after it
    if (!touch) return;
    clearTimeout(touch.timer);
    const { x, y } = touch;
    touch = null;
    pointer(true);
    act(() => K.mouse(0, x, y));
  }, { passive: false });
  canvas.addEventListener('touchcancel', () => { if (touch) clearTimeout(touch.timer); touch = null; });

  // Keys: while a dialog, the help or a menu is open they act only there.
  // Otherwise the step keys act whatever has the focus, before it does,
  // but Enter and Space only where no control has the focus; and not F11,
  // which is the browser's full screen.
  let keyNames = {}; // the core's names of the keys, by the events' key values
  const control = (el) => el && el !== document.body && el !== canvas &&
    el.matches('button, input, textarea, select, a[href], [tabindex]');
  document.addEventListener('keydown', (e) => {
    if (modal()) { // Enter in a one-line answer is OK; Esc is the dialog's Cancel
      if (e.key === 'Enter' && inputBox.open && !messageBox.open && e.target === inputBox.querySelector('input')) {
        e.preventDefault();
        inputBox.querySelector('button[value=ok]').click();
      }
      return;
    }
    if (!help.hidden) {
      if (e.key === 'Escape') {
        e.preventDefault();
        closeHelp();
      }
      return;
    }
    // the timeline takes its own arrows, Home and End: a move is a step
    if (document.activeElement === slider && /^(Arrow|Home$|End$|Page)/.test(e.key)) return;
    const open = menubar.querySelector('.menu.open');
    if (open || document.body.classList.contains('menus')) return menuKey(e, open);
    if (menubar.contains(document.activeElement) && titleKey(e)) return;
    const name = keyNames[e.ctrlKey || e.metaKey ? 'Ctrl+' + e.key.toLowerCase() : e.key];
    if (!name || ((name === 'Enter' || name === 'Space') && control(document.activeElement))) return;
    if (name === 'Backspace' && control(document.activeElement) && document.activeElement.matches('input, textarea')) return;
    let used = false;
    act(() => { used = K.key(name) !== 0; });
    if (used || name.startsWith('Ctrl+')) e.preventDefault();
  }, true);

  // The page's own clock, for autoplay.
  let last = performance.now();
  setInterval(() => {
    const t = performance.now();
    if (!modal() && K.tick(Math.round(t - last))) render();
    last = t;
  }, 40);

  function download(name, text) {
    const a = document.createElement('a');
    a.download = name;
    a.href = (name.endsWith('.json') ? 'data:application/json' : 'data:text/plain') + ';charset=utf-8,' +
      encodeURIComponent(text);
    a.click();
  }

  // ------------------------------------------------------------ lessons
  // A lesson travels in the page's own address, after #lesson=, as its
  // UTF-8 text in base64url: the fragment never leaves the browser.
  function toLink(text) {
    let bytes = '';
    for (const b of new TextEncoder().encode(text.trim())) bytes += String.fromCharCode(b);
    return location.href.split('#')[0] + '#lesson=' +
      btoa(bytes).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  function fromLink(code) {
    try {
      const bytes = atob(code.replace(/-/g, '+').replace(/_/g, '/'));
      return new TextDecoder('utf-8', { fatal: true }).decode(Uint8Array.from(bytes, (c) => c.charCodeAt(0)));
    } catch (err) {
      return ''; // not base64url: the core says the lesson is not JSON
    }
  }
  // A link's lesson opens over whatever is there; the address then loses
  // its fragment, so that a reload restores the session's latest state.
  function openLink() {
    const m = /^#lesson=(.*)$/.exec(location.hash);
    if (!m) return false;
    K.open(fromLink(m[1]), location.href); // a refused link's message names it
    history.replaceState(null, '', location.href.split('#')[0]);
    return true;
  }
  addEventListener('hashchange', () => {
    document.querySelectorAll('dialog[open]').forEach((d) => { if (d !== messageBox) d.close(); });
    if (openLink()) render();
  });
  // The session is kept as a lesson for a reload, Back or Forward.
  function keep() {
    try { sessionStorage.setItem('kolmar.lesson', K.lesson()); } catch (err) { /* no storage */ }
  }
  function restore() {
    if (openLink()) return;
    let kept = null;
    try { kept = sessionStorage.getItem('kolmar.lesson'); } catch (err) { /* no storage */ }
    // a stored session that is refused is dropped, so that a reload starts clean
    if (kept && !K.open(kept, 'sessionStorage')) try { sessionStorage.removeItem('kolmar.lesson'); } catch (err) { /* none */ }
  }

  // Save asks which of the two to download; the choice is Save's answer.
  saveBox.querySelectorAll('button[value$=".json"], button[value$=".txt"]').forEach((b) =>
    b.addEventListener('click', () => {
      saveBox.close();
      act(() => K.answer(b.value));
    }));
  function showShare(text) {
    const line = shareBox.querySelector('input');
    line.value = toLink(text);
    shareBox.querySelector('.t-locallink').hidden = location.protocol !== 'file:';
    shareBox.querySelector('.copy').hidden = !(navigator.clipboard && window.isSecureContext);
    shareBox.showModal();
    line.focus();
    line.select();
  }
  shareBox.querySelector('.copy').addEventListener('click', () => {
    navigator.clipboard.writeText(shareBox.querySelector('input').value).catch(() => { /* not allowed */ });
  });

  // ------------------------------------------------------------ dialogs
  function nextMessage() {
    if (messageBox.open || !messages.length) return;
    messageBox.querySelector('p').textContent = messages.shift();
    messageBox.showModal();
  }
  messageBox.addEventListener('close', nextMessage);

  // The file dialog: the built-in examples, or a file from this computer.
  // The choice goes to the core as the dialog's answer, which loads it.
  function choose(path) {
    filesBox.close();
    act(() => K.answer(path));
  }

  // A question (how many points, the points as text): the answer goes to
  // the core, whose command that asked applies it.
  function showInput(d) {
    inputBox.querySelector('.title').textContent = d.title;
    inputBox.querySelector('p').textContent = d.prompt;
    const area = inputBox.querySelector('textarea'), line = inputBox.querySelector('input');
    area.style.display = d.multiline ? '' : 'none';
    line.style.display = d.multiline ? 'none' : '';
    (d.multiline ? area : line).value = d.text;
    inputBox.showModal();
    selection = null;
    if (d.multiline && d.select > 0) { // the line in error, selected, also once its message is read
      const lines = d.text.split('\n');
      const from = lines.slice(0, d.select - 1).reduce((n, l) => n + l.length + 1, 0);
      selection = [from, from + (lines[d.select - 1] || '').length];
      area.focus();
      area.setSelectionRange(...selection);
    }
  }
  let selection = null; // of the text in the editor, kept while a message covers it
  messageBox.addEventListener('close', () => {
    const area = inputBox.querySelector('textarea');
    if (inputBox.open && selection) area.setSelectionRange(...selection);
  });
  inputBox.querySelector('button[value=ok]').addEventListener('click', () => {
    const area = inputBox.querySelector('textarea'), line = inputBox.querySelector('input');
    const answer = area.style.display === 'none' ? line.value : area.value;
    inputBox.close();
    act(() => K.answer(answer));
  });
  inputBox.querySelector('button[value=cancel]').addEventListener('click', () => inputBox.close());
  function showFiles(examples) {
    const list = filesBox.querySelector('ul');
    list.textContent = '';
    for (const name of examples) {
      const li = document.createElement('li'), b = document.createElement('button');
      b.textContent = name;
      b.addEventListener('click', () => choose('/examples/' + name));
      li.appendChild(b);
      list.appendChild(li);
    }
    filesBox.querySelector('input').value = '';
    filesBox.showModal();
  }
  filesBox.querySelector('input').addEventListener('change', (e) => {
    const f = e.target.files[0];
    if (!f) return;
    f.arrayBuffer().then((data) => {
      try { Module.FS.mkdir('/upload'); } catch (err) { /* there already */ }
      const path = '/upload/' + f.name.replace(/\//g, '_');
      Module.FS.writeFile(path, new Uint8Array(data));
      choose(path);
    });
  });

  function showHelp(h) {
    const text = help.querySelector('.text');
    text.innerHTML = h.html.replace(/^[\s\S]*<body>|<\/body>[\s\S]*$/g, '');
    if (help.hidden) helpReturn = document.activeElement;
    help.hidden = false;
    placeHelp();
    win.inert = true;
    help.querySelector('button').focus();
    const pad = document.createElement('div'); // room for the last topic to reach the top
    pad.style.height = text.clientHeight + 'px';
    text.appendChild(pad);
    const anchor = text.querySelector('a[name="topic' + h.topic + '"]');
    const heading = anchor ? anchor.closest('h1,h2') || anchor : null;
    text.scrollTop = heading ? heading.offsetTop - text.offsetTop : 0;
  }
  // The help is a modal dialog: it takes the focus and gives it back.
  let helpReturn = null;
  function closeHelp() {
    help.hidden = true;
    win.inert = false;
    if (helpReturn && helpReturn.isConnected) helpReturn.focus();
  }
  help.querySelector('button').addEventListener('click', closeHelp);
  // and so do the dialogs
  for (const d of [messageBox, filesBox, inputBox, saveBox, shareBox]) {
    const show = d.showModal.bind(d);
    d.showModal = () => { d.returnTo = document.activeElement; show(); };
    d.addEventListener('close', () => { if (!modal() && d.returnTo && d.returnTo.isConnected) d.returnTo.focus(); });
  }

  panels.push(...['Panel1', 'Panel2', 'Panel3'].map((id) => {
    const d = document.createElement('div');
    d.id = id;
    client.appendChild(d);
    return d;
  }));
  for (let n = 1; n <= 5; ++n) {
    const b = document.createElement('button');
    b.id = 'Button' + n;
    b.addEventListener('mousedown', (e) => e.preventDefault()); // a click leaves the keys to the steps
    b.addEventListener('click', () => act(() => K.press(n)));
    panels[0].appendChild(b);
    buttons.push(b);
  }
  panels[1].setAttribute('role', 'status'); // each step's explanation is read out, with the counter
  panels[1].setAttribute('aria-atomic', 'true');
  panels[1].appendChild(spoken);
  // The control bar's buttons do what their keys do.
  bar.querySelectorAll('button').forEach((b) => {
    b.addEventListener('mousedown', (e) => e.preventDefault());
    b.addEventListener('click', () => act(() => K.key(b.dataset.key)));
  });
  // Printed, the picture is drawn at the printer's finer resolution.
  addEventListener('beforeprint', () => { K.scale(4); putPixels(); });
  addEventListener('afterprint', render);
  addEventListener('resize', render); // a zoom too
  if (window.visualViewport) visualViewport.addEventListener('resize', render); // a pinch

  // The language: ?lang=en or ?lang=ru, else the one chosen on an earlier visit.
  let lang = new URLSearchParams(location.search).get('lang');
  if (lang !== 'en' && lang !== 'ru') try { lang = localStorage.getItem('kolmar.lang'); } catch (err) { lang = null; }
  if (lang === 'en' || lang === 'ru') K.lang(lang, 1);
  // The Algorithm panel, open when it was left open on an earlier visit.
  try { if (localStorage.getItem('kolmar.algorithm') === '1') K.menu('Algorithm'); } catch (err) { /* none */ }
  // The room view, as chosen on an earlier visit; never chosen, on a phone
  // or a tablet, where the standard picture's labels are too small to read.
  let view = null;
  try { view = localStorage.getItem('kolmar.view'); } catch (err) { /* none */ }
  if (view === 'room' || (view === null && (matchMedia('(pointer: coarse)').matches ||
                                           Math.min(screen.width, screen.height) < 600))) K.menu('Room view');
  code.querySelector('.bar button').addEventListener('click', () => { act(() => K.menu('Algorithm')); });
  restore();

  // ------------------------------------------------------------ a course's LMS
  // In a SCORM 1.2 package the page finds the LMS's API in a parent window
  // or the opener's, opens into exercises, keeps what it needs to resume in
  // cmi.suspend_data after every answer, and reports the score over all sets
  // when the last ends. Without an API it is the ordinary page.
  function findApi() {
    const up = (w) => {
      for (let i = 0; w && i < 8; i++) {
        try { if (w.API) return w.API; } catch (err) { return null; } // another origin
        if (w.parent === w) break;
        w = w.parent;
      }
      return null;
    };
    return up(window) || (window.opener ? up(window.opener) : null);
  }
  const lmsGet = (name) => String(lms.api.LMSGetValue(name) || '');
  // A value the LMS refuses is said on the page; the record can still be saved as a file.
  function lmsSet(name, value) {
    if (String(lms.api.LMSSetValue(name, String(value))) === 'true') return true;
    const code = String(lms.api.LMSGetLastError());
    messages.push(lmsTexts.refused.replace('%1', name).replace('%2', code)
      .replace('%3', String(lms.api.LMSGetErrorString(code) || '')));
    nextMessage();
    return false;
  }
  // Each set as [algorithm, seed, answers ("3.1.-.0"), right, decisions, done].
  function lmsKeep() {
    lmsSet('cmi.suspend_data', JSON.stringify({ v: 1, s: lms.sets }));
    lms.api.LMSCommit('');
  }
  function lmsStart() {
    const api = findApi();
    if (!api || String(api.LMSInitialize('')) !== 'true') return;
    lms.api = api;
    lms.since = Date.now();
    const launch = new URLSearchParams(lmsGet('cmi.launch_data').replace(/;/g, '&'));
    if (/^[a-z]+$/.test(launch.get('algorithm') || '')) lms.algorithm = launch.get('algorithm');
    lms.want = Math.min(10, Math.max(1, parseInt(launch.get('sets'), 10) || 3));
    const mastery = parseFloat(lmsGet('cmi.student_data.mastery_score'));
    lms.pass = isFinite(mastery) ? mastery : Math.min(100, Math.max(0, parseFloat(launch.get('pass')) || 80));
    try {
      const kept = JSON.parse(lmsGet('cmi.suspend_data') || 'null');
      if (kept && kept.v === 1 && Array.isArray(kept.s)) lms.sets = kept.s.slice(0, lms.want);
    } catch (err) { /* begin afresh */ }
    const status = lmsGet('cmi.core.lesson_status');
    lms.reported = lms.over = status === 'passed' || status === 'failed';
    if (!lms.reported && status !== 'incomplete') lmsSet('cmi.core.lesson_status', 'incomplete');
    learner.textContent = lmsGet('cmi.core.student_name');
    learner.hidden = !learner.textContent;
    const last = lms.sets[lms.sets.length - 1];
    if (last && !last[5]) K.resume(last[0], last[1], last[2]); // at the same decision
    else if (lms.sets.length < lms.want && !lms.reported) lmsNextSet();
  }
  function lmsNextSet() {
    const last = lms.sets[lms.sets.length - 1];
    const algorithm = last ? last[0] : lms.algorithm;
    if (algorithm === 'choice') K.menu('Exercise\u2026'); // the student chooses in its dialog
    else K.script('exercise ' + algorithm);
  }
  // After every event: the running exercise's answers kept, a set's end
  // counted, the score reported once the last set has ended.
  function lmsSync(ui) {
    const r = ui.record, e = ui.exercise;
    if (!r || r.seed === null || lms.over) return;
    const before = JSON.stringify(lms.sets);
    let set = lms.sets.find((x) => x[0] === r.algorithm && x[1] === r.seed);
    if (!set) {
      // a set left for a new one counts as it stands, so that starting again does not pay
      if (lms.sets.length) lms.sets[lms.sets.length - 1][5] = 1;
      if (lms.sets.length < lms.want) lms.sets.push(set = [r.algorithm, r.seed, '', 0, 0, 0]);
    }
    if (set) {
      set[2] = r.answers.map((a) => (a === null ? '-' : a)).join('.');
      if (e) Object.assign(set, { 3: e.right, 4: e.decisions, 5: e.done ? 1 : set[5] });
    }
    if (JSON.stringify(lms.sets) === before) return;
    const done = lms.sets.filter((x) => x[5]).length;
    if (done < lms.want) {
      lmsKeep();
      if (set && set[5]) { messages.push(lmsTexts.next.replace('%1', done).replace('%2', lms.want)); nextMessage(); }
      return;
    }
    const right = lms.sets.reduce((n, x) => n + x[3], 0), decisions = lms.sets.reduce((n, x) => n + x[4], 0);
    const score = decisions ? Math.round(100 * right / decisions) : 0;
    lmsSet('cmi.core.score.raw', score);
    lmsSet('cmi.core.score.min', 0);
    lmsSet('cmi.core.score.max', 100);
    const passed = score >= lms.pass;
    lmsSet('cmi.core.lesson_status', passed ? 'passed' : 'failed');
    lms.reported = true;
    lmsKeep();
    lmsFinish();
    messages.push((passed ? lmsTexts.passed : lmsTexts.failed).replace('%1', score));
    nextMessage();
  }
  // The session's time and the end of the session; also when the page goes away.
  function lmsFinish() {
    if (!lms.api || lms.over) return;
    lms.over = true;
    const s = Math.round((Date.now() - lms.since) / 1000);
    const two = (n) => String(n).padStart(2, '0');
    lmsSet('cmi.core.session_time', String(Math.floor(s / 3600)).padStart(4, '0') + ':' + two(Math.floor(s / 60) % 60) + ':' + two(s % 60));
    lms.api.LMSCommit('');
    lms.api.LMSFinish('');
  }
  addEventListener('pagehide', lmsFinish);

  // ------------------------------------------------------------ scripts
  // Script lines on the live session; resolves to the JSON Lines printed.
  window.kolmar = {
    // A line with a NUL or an unpaired surrogate cannot reach the core
    // whole: the lines before it run, and the run stops there with an error
    // that names it, as on the desktop.
    script: (text) => new Promise((resolve, reject) => {
      const lines = String(text).split('\n');
      const bad = lines.findIndex((l) => /\0|[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/.test(l));
      const r = JSON.parse(K.script(bad < 0 ? String(text) : lines.slice(0, bad).join('\n')));
      render();
      if (r.status === 0 && bad >= 0) {
        r.status = 2;
        r.err = 'kolmar: script line ' + (bad + 1) + ': ' + (lines[bad].includes('\0')
          ? 'the line holds a NUL character' : 'the line is not UTF-8 text (an unpaired surrogate)');
      }
      if (r.status === 0) resolve(r.out);
      else reject(Object.assign(new Error(r.err.trim()), { output: r.out }));
    }),
  };
  render(); // the texts too, which an LMS's session needs
  lmsStart();
  render();
}
