// The page's side of the hint's Web Worker (WorkerHintSearch.cpp): it starts the worker on the
// first request, numbers the requests and keeps the answer to the last one until the game takes
// it. The worker's files are named after their content; the page's file list maps them.
(function () {
  'use strict';
  let worker = null;
  let next = 0;
  let asked = 0;
  let answer = null;  // {id, text}
  // A search still running when its request is dropped cannot be stopped inside the worker:
  // the worker goes, and a new one starts with the next request.
  let busy = false;
  function stop() {
    if (worker && busy) {
      worker.terminate();
      worker = null;
    }
    busy = false;
  }
  function name(file) {
    return Module.locateFile ? Module.locateFile(file, '') : file;
  }
  function start() {
    // The worker is told its WebAssembly file's name through its own name.
    worker = new Worker(name('clearway_hint_worker.js'), {name: name('clearway_hint_worker.wasm')});
    worker.onmessage = (e) => {
      busy = false;
      if (e.data && e.data.id === asked) answer = {id: e.data.id, text: String(e.data.answer)};
    };
    worker.onerror = (e) => {
      console.error('Hint search: the worker failed: ' + (e.message || e));
      if (asked) answer = {id: asked, text: 'error the worker failed'};
      busy = true;
      stop();
    };
  }
  Module.cwHint = {
    request(text) {
      stop();
      if (!worker) start();
      asked = ++next;
      answer = null;
      busy = true;
      worker.postMessage({id: asked, request: text});
      return asked;
    },
    cancel() {
      stop();
      asked = 0;
      answer = null;
    },
    // A request is out and its answer has not come back.
    searching() {
      return busy;
    },
    take(id) {
      if (!answer || answer.id !== id) return 0;
      const text = answer.text;
      answer = null;
      const size = lengthBytesUTF8(text) + 1;
      const ptr = _malloc(size);
      stringToUTF8(text, ptr, size);
      return ptr;
    },
  };
})();
