// The page: shows the core's canvas and controls, and hands every user
// action to the core. Nothing here decides what the program does.
'use strict';
var Module = {
  print: function (t) { console.log(t); },
  printErr: function (t) { console.warn(t); },
  postRun: [function () { kolmarPage(); }],
};

function kolmarPage() {
  const K = {
    ui: Module.cwrap('kolmar_ui', 'string', []),
    mouse: Module.cwrap('kolmar_mouse', null, ['number', 'number', 'number']),
    menu: Module.cwrap('kolmar_menu', null, ['string']),
    press: Module.cwrap('kolmar_press', null, ['number']),
    answer: Module.cwrap('kolmar_answer', null, ['string']),
    key: Module.cwrap('kolmar_key', 'number', ['string']),
    lang: Module.cwrap('kolmar_lang', null, ['string', 'number']),
    tick: Module.cwrap('kolmar_tick', 'number', ['number']),
    script: Module.cwrap('kolmar_script', 'string', ['string']),
    pixels: Module.cwrap('kolmar_pixels', 'number', []),
    width: Module.cwrap('kolmar_width', 'number', []),
    scale: Module.cwrap('kolmar_scale', null, ['number']),
    height: Module.cwrap('kolmar_height', 'number', []),
    open: Module.cwrap('kolmar_open', 'number', ['string', 'string']),
    lesson: Module.cwrap('kolmar_lesson', 'string', []),
  };
  const $ = (s) => document.querySelector(s);
  const win = $('#window'), client = $('#client'), canvas = $('#canvas');
  const ctx = canvas.getContext('2d');
  const messageBox = $('#message'), filesBox = $('#files'), inputBox = $('#input'), help = $('#help');
  const saveBox = $('#save'), shareBox = $('#share');
  let lastMenu = null; // the menu command a dialog answers
  const panels = [], buttons = [];
  let messages = [];
  let zoom = 1; // the window's factor on the page, in CSS pixels
  let asked = 628; // the canvas's width in device pixels that the core is asked to draw
  let clientWidth = 628, clientHeight = 410; // the client area in the core's pixels
  let firstFrame = false;

  // ------------------------------------------------------------ drawing
  function putPixels() {
    const w = K.width(), h = K.height();
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    sizeCanvas();
    // the surface's bytes are red, green, blue, alpha already: no copy
    ctx.putImageData(new ImageData(new Uint8ClampedArray(Module.HEAPU8.buffer, K.pixels(), w * h * 4), w, h), 0, 0);
  }

  // A length of the core's pixels on the page, in whole device pixels.
  const px = (v) => Math.round(v * zoom * devicePixelRatio) / devicePixelRatio;

  // A control at its scaled edges, so that neighbours stay side by side.
  function place(el, c) {
    el.style.left = px(c.left) + 'px';
    el.style.top = px(c.top) + 'px';
    el.style.width = px(c.left + c.width) - px(c.left) + 'px';
    el.style.height = px(c.top + c.height) - px(c.top) + 'px';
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

  function fit(ui) {
    clientWidth = ui.width;
    clientHeight = ui.height;
    const w = ui.width, h = ui.height + 39; // caption bar and menu bar
    zoom = Math.min(innerWidth / w, innerHeight / h);
    const q = grid(), root = document.documentElement.style;
    root.setProperty('--k', zoom);
    root.setProperty('--caption', onGrid(18 * zoom, q) + 'px');
    root.setProperty('--menu', onGrid(21 * zoom, q) - 1 + 'px'); // and a line of 1
    win.style.width = px(w) + 'px';
    win.style.left = Math.floor(Math.max(0, (innerWidth - w * zoom) / 2) / q) * q + 'px';
    client.style.width = px(w) + 'px';
    client.style.height = px(ui.height) + 'px';
    // the canvas's width in device pixels, a whole number of grid steps
    // unless a pinch zoom enlarges it
    // the canvas's size in device pixels: both sides a whole number of grid
    // steps (the nearest such width), unless a pinch zoom enlarges it
    const step = window.visualViewport && visualViewport.scale !== 1 ? 1 : Math.round(q * devicePixelRatio);
    const ideal = Math.round(w * zoom * deviceRatio() / step);
    let k = ideal;
    for (let d = 0; d <= 8; ++d) {
      const near = [ideal - d, ideal + d].find((n) => n > 0 && Math.round(ui.height * n * step / w) % step === 0);
      if (near) { k = near; break; }
    }
    asked = k * step;
    K.scale(asked / w);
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
  }

  function render() {
    const ui = JSON.parse(K.ui());
    client.style.background = ui.color;
    fit(ui);
    if (ui.canvasChanged || canvas.width !== K.width() || canvas.height !== K.height()) putPixels();
    else sizeCanvas();
    ui.panels.forEach((p, i) => {
      const el = panels[i];
      place(el, p);
      el.className = 'panel ' + p.bevel;
      el.style.background = p.color;
      el.style.color = p.font;
      if (el.firstChild && el.firstChild.nodeType === 3) el.firstChild.nodeValue = p.caption;
      else el.insertBefore(document.createTextNode(p.caption), el.firstChild);
    });
    ui.buttons.forEach((b, i) => {
      const el = buttons[i];
      place(el, b);
      el.disabled = !b.enabled;
      el.textContent = b.caption;
    });
    if (ui.menu) buildMenu(ui.menu);
    if (ui.texts) {
      for (const k of ['open', 'local', 'cancel', 'close', 'help', 'save', 'lesson', 'pointfile', 'share', 'copy', 'locallink'])
        document.querySelectorAll('.t-' + k).forEach((e) => { e.textContent = ui.texts[k]; });
      document.documentElement.lang = ui.texts.lang;
    }
    if (document.title !== ui.title) document.title = $('#caption').textContent = ui.title;
    messages = messages.concat(ui.messages);
    if (ui.help) showHelp(ui.help);
    for (const f of ui.downloads) download(f.name, f.text);
    if (ui.dialog && ui.dialog.kind === 'file') showFiles(ui.dialog.examples);
    if (ui.dialog && ui.dialog.kind === 'text') showInput(ui.dialog);
    if (ui.dialog && ui.dialog.kind === 'save') saveBox.showModal();
    if (ui.share) showShare(ui.share);
    nextMessage();
    keep();
    if (!firstFrame) { // the time from navigation to the first frame drawn, for benchmarks
      firstFrame = true;
      requestAnimationFrame(() => { window.kolmarFirstFrame = performance.now(); });
    }
  }

  // ------------------------------------------------------------ input
  const modal = () => messageBox.open || filesBox.open || inputBox.open || saveBox.open || shareBox.open;
  // A user action, while no dialog is open; then the page shows its result.
  function act(f) {
    if (modal()) return;
    f();
    render();
  }

  function buildMenu(menu) {
    const bar = $('#menubar');
    bar.textContent = '';
    const closeAll = () => bar.querySelectorAll('.open').forEach((m) => m.classList.remove('open'));
    for (const item of menu) {
      const box = document.createElement('div');
      box.className = 'menu';
      const title = document.createElement('button');
      title.className = 'title';
      title.textContent = item.caption;
      box.appendChild(title);
      if (item.list) {
        const list = document.createElement('div');
        list.className = 'items';
        for (const sub of item.items) {
          const b = document.createElement('button');
          b.textContent = (sub.checked ? '√ ' : '') + sub.caption; // a tick the controls' own face has
          b.addEventListener('click', (e) => {
            e.stopPropagation();
            closeAll();
            act(() => { lastMenu = sub.caption; K.menu(sub.caption); });
            // the language the user chooses is remembered for the next visit
            if (sub.caption === 'English' || sub.caption === 'Русский')
              try { localStorage.setItem('kolmar.lang', sub.caption === 'English' ? 'en' : 'ru'); } catch (err) { /* none */ }
          });
          list.appendChild(b);
        }
        box.appendChild(list);
        title.addEventListener('click', (e) => {
          e.stopPropagation();
          const open = box.classList.contains('open');
          closeAll();
          if (!open) box.classList.add('open');
        });
      } else {
        title.addEventListener('click', () => { closeAll(); act(() => K.menu(item.caption)); });
      }
      bar.appendChild(box);
    }
    if (!bar.dataset.closes) document.addEventListener('click', closeAll);
    bar.dataset.closes = '1';
  }

  // the core's client pixel under a pointer position
  function at(e) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * clientWidth / r.width),
            Math.floor((e.clientY - r.top) * clientHeight / r.height)];
  }
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('mousedown', (e) => {
    const [x, y] = at(e);
    act(() => K.mouse(e.button === 2 ? 1 : e.button === 1 ? 2 : 0, x, y));
  });
  // On a touch screen a long press is a right click, a tap a left click.
  let touch = null;
  canvas.addEventListener('touchstart', (e) => {
    e.preventDefault();
    const t = e.changedTouches[0];
    const [x, y] = at(t);
    touch = { x, y, cx: t.clientX, cy: t.clientY,
      timer: setTimeout(() => { touch = null; act(() => K.mouse(1, x, y)); }, 500) };
  }, { passive: false });
  canvas.addEventListener('touchmove', (e) => {
    const t = e.changedTouches[0];
    if (touch && Math.hypot(t.clientX - touch.cx, t.clientY - touch.cy) > 10) {
      clearTimeout(touch.timer);
      touch = null;
    }
  });
  canvas.addEventListener('touchend', (e) => {
    e.preventDefault();
    if (!touch) return;
    clearTimeout(touch.timer);
    const { x, y } = touch;
    touch = null;
    act(() => K.mouse(0, x, y));
  }, { passive: false });

  // Keys act whatever has the focus, before it does; not while a dialog
  // or the help is open, and not F11, which is the browser's full screen.
  const keyNames = { ' ': 'Space', Enter: 'Enter', ArrowRight: 'Right', ArrowLeft: 'Left', ArrowUp: 'Up',
    ArrowDown: 'Down', PageDown: 'PageDown', PageUp: 'PageUp', Backspace: 'Backspace', Home: 'Home',
    Escape: 'Escape', p: 'P', P: 'P', '+': 'Plus', '=': 'Plus', '-': 'Minus', F1: 'F1' };
  document.addEventListener('keydown', (e) => {
    if (modal() || !help.hidden) return;
    let name = keyNames[e.key];
    if (e.ctrlKey || e.metaKey) name = { s: 'Ctrl+S', z: 'Ctrl+Z' }[e.key.toLowerCase()];
    else if (/^[0-9]$/.test(e.key)) name = e.key;
    if (!name) return;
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
    K.open(fromLink(m[1]), '#lesson=');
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
    if (kept) K.open(kept, 'sessionStorage');
  }

  // Save asks which of the two to download; the choice runs Save again.
  saveBox.querySelectorAll('button[value$=".json"], button[value$=".txt"]').forEach((b) =>
    b.addEventListener('click', () => {
      saveBox.close();
      K.answer(b.value);
      act(() => K.key('Ctrl+S'));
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
  // The choice goes to the core as the answer, and Points > File runs again.
  function choose(path) {
    filesBox.close();
    K.answer(path);
    act(() => K.menu(lastMenu));
  }

  // A question (how many points, the points as text): the answer goes to
  // the core, and the command that asked runs again.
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
    K.answer(area.style.display === 'none' ? line.value : area.value);
    inputBox.close();
    act(() => K.menu(lastMenu));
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
    help.hidden = false;
    const pad = document.createElement('div'); // room for the last topic to reach the top
    pad.style.height = text.clientHeight + 'px';
    text.appendChild(pad);
    const anchor = text.querySelector('a[name="topic' + h.topic + '"]');
    const heading = anchor ? anchor.closest('h1,h2') || anchor : null;
    text.scrollTop = heading ? heading.offsetTop - text.offsetTop : 0;
  }
  help.querySelector('button').addEventListener('click', () => { help.hidden = true; });

  panels.push(...['Panel1', 'Panel2', 'Panel3'].map((id) => {
    const d = document.createElement('div');
    d.id = id;
    client.appendChild(d);
    return d;
  }));
  for (let n = 1; n <= 5; ++n) {
    const b = document.createElement('button');
    b.id = 'Button' + n;
    b.tabIndex = -1; // a step button never takes the focus, nor the keys with it
    b.addEventListener('mousedown', (e) => e.preventDefault());
    b.addEventListener('click', () => act(() => K.press(n)));
    panels[0].appendChild(b);
    buttons.push(b);
  }
  addEventListener('resize', render); // a zoom too
  if (window.visualViewport) visualViewport.addEventListener('resize', render); // a pinch

  // The language: ?lang=en or ?lang=ru, else the one chosen on an earlier visit.
  let lang = new URLSearchParams(location.search).get('lang');
  if (lang !== 'en' && lang !== 'ru') try { lang = localStorage.getItem('kolmar.lang'); } catch (err) { lang = null; }
  if (lang === 'en' || lang === 'ru') K.lang(lang, 1);
  restore();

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
  render();
}
