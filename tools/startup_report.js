// Runs the web edition's core under Node.js and prints what it reports of its
// start-up window, so that the page can show that window before the core has
// loaded: for each language and view, the interface report and the events
// as the page's first render() reads them.
//
//     node tools/startup_report.js CORE_JS CORE_WASM
'use strict';
const fs = require('fs');
const vm = require('vm');

const [glue, wasm] = process.argv.slice(2).map((f) => fs.readFileSync(f));
const reports = {};
const Module = {
  print: () => {},
  printErr: (t) => process.stderr.write(t + '\n'),
  instantiateWasm(imports, done) {
    WebAssembly.instantiate(wasm, imports).then((r) => done(r.instance, r.module));
    return {};
  },
  postRun: [() => {
    const call = (name, text) => {
      const bytes = Buffer.from(text + '\0', 'utf8'), p = Module._malloc(bytes.length);
      Module.HEAPU8.set(bytes, p);
      Module['_' + name](p, 1);
      Module._free(p);
    };
    const take = () => ({ ui: Module.UTF8ToString(Module._kolmar_ui()),
                          events: Module.UTF8ToString(Module._kolmar_events()) });
    reports.ru = { standard: take() };
    call('kolmar_menu', 'Room view');
    reports.ru.room = take();
    call('kolmar_lang', 'en');
    reports.en = { room: take() };
    call('kolmar_menu', 'Room view');
    reports.en.standard = take();
    process.stdout.write(JSON.stringify(reports));
  }],
};
const context = vm.createContext({ Module, console, WebAssembly, TextDecoder, atob, setTimeout, clearTimeout,
                                   performance, crypto: globalThis.crypto, location: { href: '' } });
context.window = context;
vm.runInContext(glue.toString('utf8'), context);
