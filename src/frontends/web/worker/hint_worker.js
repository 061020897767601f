// The worker's side: its WebAssembly file is named in the worker's name (hint_client.js), and
// requests wait for it to load; each is answered with its number.
Module.locateFile = (file, prefix) => (file.endsWith('.wasm') && self.name ? self.name : prefix + file);
(function () {
  'use strict';
  const waiting = [];
  let ready = false;
  function answer(message) {
    const size = lengthBytesUTF8(message.request) + 1;
    const ptr = _malloc(size);
    stringToUTF8(message.request, ptr, size);
    const out = Module._cw_hint_answer(ptr);
    _free(ptr);
    const text = out ? UTF8ToString(out) : 'error out of memory';
    if (out) _free(out);
    postMessage({id: message.id, answer: text});
  }
  Module.onRuntimeInitialized = () => {
    ready = true;
    while (waiting.length) answer(waiting.shift());
  };
  self.onmessage = (e) => {
    if (ready) {
      answer(e.data);
    } else {
      waiting.push(e.data);
    }
  };
})();
