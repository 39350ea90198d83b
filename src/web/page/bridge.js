// The bridge to the core: the loader's settings, the calls into the core (K) and the pixels it drew.
var Module = {
  print: function (t) { console.log(t); },
  printErr: function (t) { console.warn(t); },
  instantiateWasm: instantiate,
  postRun: [function () { ready = true; start(); }],
};

// The core is loaded once the start-up window is on the screen: its
// loader from the data block #loader, its WebAssembly from #wasm (each
// deflated, in base64), compiled while it is inflated.
let ready = false; // the core has started
function loadCore() {
  try {
    inflated('#loader').text().then((text) => {
      const s = document.createElement('script');
      s.textContent = text;
      document.body.appendChild(s);
    }, cannotStart);
  } catch (e) {
    cannotStart(e);
  }
}
function fromBase64(text) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  const s = atob(text), bytes = new Uint8Array(s.length);
  for (let i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
  return bytes;
}
// A data block's bytes, inflated as they are read.
function inflated(block, type = 'text/plain') {
  const packed = new Blob([fromBase64($(block).textContent.trim())]);
  return new Response(packed.stream().pipeThrough(new DecompressionStream('deflate-raw')), { headers: { 'Content-Type': type } });
}
function cannotStart(e) {
  messageBox.querySelector('p').textContent = 'The program could not start in this browser: ' + e;
  messageBox.showModal();
}
function instantiate(imports, done) {
  try {
    const wasm = inflated('#wasm', 'application/wasm');
    (WebAssembly.instantiateStreaming ? WebAssembly.instantiateStreaming(wasm, imports)
      : wasm.arrayBuffer().then((b) => WebAssembly.instantiate(b, imports))).then((r) => done(r.instance, r.module), cannotStart);
  } catch (e) {
    cannotStart(e);
  }
  return {};
}

// Until then the calls render() makes answer from the start-up window's
// report, made with the page (STARTUP: each language's, in each view), and
// the rest do nothing.
const early = {
  kolmar_ui: () => STARTUP[chosenLanguage() || 'ru'][chosenView()],
  kolmar_events: () => STARTUP.events,
  kolmar_width: () => earlySize(clientWidth),
  kolmar_height: () => earlySize(clientHeight),
};
// the drawing's size at the scale asked, as the core draws it: 1 to 8 times
function earlySize(n) {
  const s = Math.min(8, Math.max(1, asked / clientWidth));
  return s > 1 ? Math.max(1, Math.round(n * s)) : n;
}

// A call into the core. Text goes on the core's heap as UTF-8, however
// long (the loader's own copy on the stack fails on a few MB): a 'string'
// as a pointer, a 'text' as a pointer and its length in bytes.
const encoder = new TextEncoder();
function core(name, returns, types) {
  return (...args) => {
    if (!ready) return early[name] && early[name](...args);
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
      const r = Module['_' + name](...c);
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
  instead: core('kolmar_instead', 'number', ['number']),
  insteadWidth: core('kolmar_instead_width', 'number', []),
  insteadHeight: core('kolmar_instead_height', 'number', []),
  columns: core('kolmar_compare_columns', null, ['number']),
  open: core('kolmar_open', 'number', ['text', 'string']),
  lesson: core('kolmar_lesson', 'string', []),
  resume: core('kolmar_resume', 'number', ['string', 'number', 'string']),
};

// The page's elements, by their ids.
const $ = (s) => document.querySelector(s);
const win = $('#window'), client = $('#client'), canvas = $('#canvas'), stage = $('#stage'), side = $('#side');
const menubar = $('#menubar'), menuButton = $('#menubutton'), bar = $('#bar');
const ctx = canvas.getContext('2d');
const messageBox = $('#message'), filesBox = $('#files'), inputBox = $('#input'), help = $('#help');
const saveBox = $('#save'), shareBox = $('#share'), code = $('#code'), area = $('#area'), learner = $('#learner');

// The core's drawing onto the canvas, its backing store as large as it must be.
function putPixels() {
  const w = K.width(), h = K.height(), [, height] = backing();
  if (!ready) { // the start-up window's drawing, the client area's colour: one pixel shown at the drawing's size
    canvas.width = canvas.height = 1;
    sizeCanvas(w, height);
    ctx.fillStyle = client.style.background;
    return ctx.fillRect(0, 0, 1, 1);
  }
  if (canvas.width !== w || canvas.height !== height) {
    canvas.width = w;
    canvas.height = height;
  }
  sizeCanvas();
  const s = w / clientWidth, p = instead && K.instead(s);
  if (p) return putInstead(p, s);
  // the surface's bytes are red, green, blue, alpha already: no copy
  ctx.putImageData(new ImageData(new Uint8ClampedArray(Module.HEAPU8.buffer, K.pixels(), w * h * 4), w, h), 0, 0);
}
// Compare's surface, drawn at the drawing's scale s, fitted into its area
// (centred, its proportions kept) on the window's colour, as the desktop
// shows it; on whole pixels, so that at its own size it stays sharp.
function putInstead(p, s) {
  const w = K.insteadWidth(), h = K.insteadHeight(), a = instead, c = document.createElement('canvas');
  c.width = w;
  c.height = h;
  c.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(Module.HEAPU8.buffer, p, w * h * 4), w, h), 0, 0);
  const aw = (a.right - a.left) * s, ah = (a.bottom - a.top) * s, f = Math.min(aw / w, ah / h), r = Math.round;
  ctx.fillStyle = client.style.background;
  ctx.fillRect(0, 0, canvas.width, canvas.height);
  ctx.drawImage(c, r(a.left * s + (aw - w * f) / 2), r(a.top * s + (ah - h * f) / 2), r(w * f), r(h * f));
}
