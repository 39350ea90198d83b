// The bridge to the core: the loader's settings, the calls into the core (K) and the pixels it drew.
var Module = {
  print: function (t) { console.log(t); },
  printErr: function (t) { console.warn(t); },
  postRun: [function () { start(); }],
};

// A call into the core. Text goes on the core's heap as UTF-8, however
// long (the loader's own copy on the stack fails on a few MB): a 'string'
// as a pointer, a 'text' as a pointer and its length in bytes.
const encoder = new TextEncoder();
function core(name, returns, types) {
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
