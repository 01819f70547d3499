// The page around the game's canvas: downloads the game with a progress bar and says in
// plain words what went wrong; keeps the game out of the screen's notch and home bar; asks a
// phone held sideways to be turned upright; takes the full screen on a phone's first tap and
// keeps the screen awake during races; keeps a second copy of the progress in IndexedDB;
// and registers the service worker that lets the game play offline. The game reaches the
// page through window.crystalroadPage; tests read the game through window.crystalroad.
'use strict';

(() => {
  const byId = (id) => document.getElementById(id);
  const kFiles = { script: 'crystalroad.js', wasm: 'crystalroad.wasm', data: 'crystalroad.data' };
  const kCopies = { database: 'crystalroad', store: 'copies' };

  document.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('gesturestart', (e) => e.preventDefault());

  // A phone (or a small tablet): touch first, and a short side of a phone's size.
  const phoneSized = () => (navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches) &&
    Math.min(innerWidth, innerHeight) <= 600;

  // ---- Loading and what went wrong ----
  // The bar follows the downloads once an animation frame, however often they report.
  const loading = {
    fill: byId('loading').querySelector('.fill'),
    what: byId('loading').querySelector('.what'),
    next: null,
    progress(fraction, what) {
      if (!this.next) requestAnimationFrame(() => this.show());
      this.next = { fraction, what: what || (this.next && this.next.what) };
    },
    show() {
      if (!this.next) return;
      this.fill.style.width = `${Math.round(this.next.fraction * 100)}%`;
      if (this.next.what) this.what.textContent = this.next.what;
      this.next = null;
    },
    done() {
      this.next = null;
      byId('loading').style.display = 'none';
    },
  };

  let failed = false;
  function fail(text) {
    if (failed) return;
    failed = true;
    loading.done();
    byId('problem').querySelector('.what').textContent = text;
    byId('problem').style.display = 'flex';
  }
  byId('retry').addEventListener('click', () => location.reload());

  class LoadError extends Error {}

  // The file's response from the server, or a LoadError that says in plain words why not.
  async function request(name) {
    let response;
    try {
      response = await fetch(name, { credentials: 'same-origin' });
    } catch (e) {
      throw new LoadError(navigator.onLine === false || e instanceof TypeError
        ? 'Crystal Road could not be downloaded: there is no network connection. Once it has ' +
          'been opened with a connection, it plays without one.'
        : `Crystal Road could not be downloaded (${e.message}).`);
    }
    if (!response.ok) {
      throw new LoadError(`A file of the game is missing on the server (${name}: ` +
        `${response.status} ${response.statusText}).`);
    }
    return response;
  }

  // The response's body, its progress reported as it comes and its length checked.
  function counted(name, response, onBytes) {
    const size = Number(response.headers.get('Content-Length')) || 0;
    let received = 0;
    return response.body.pipeThrough(new TransformStream({
      transform(chunk, controller) {
        received += chunk.length;
        onBytes(received, size);
        controller.enqueue(chunk);
      },
      flush() {
        if (size && received !== size) {
          throw new LoadError(`A file of the game came damaged (${name}: ${received} of ${size} bytes).`);
        }
      },
    }));
  }

  // The file's bytes, with its progress reported as it comes.
  async function download(name, onBytes) {
    const body = counted(name, await request(name), onBytes);
    return new Response(body).arrayBuffer();
  }

  // The game's code, compiled while it downloads (the browser compiles the parts that have
  // come while the rest is on its way).
  async function compile(name, onBytes) {
    const body = counted(name, await request(name), onBytes);
    try {
      if (WebAssembly.compileStreaming) {
        return await WebAssembly.compileStreaming(new Response(body,
          { headers: { 'Content-Type': 'application/wasm' } }));
      }
      return await WebAssembly.compile(await new Response(body).arrayBuffer());
    } catch (e) {
      if (e instanceof LoadError) throw e;
      throw new LoadError(`A file of the game is damaged and the game cannot start (${e.message}).`);
    }
  }

  // Asks for the canvas's WebGL 2 context with the attributes the game's renderer asks for
  // (WebRenderer.cpp): the renderer then gets this context, not a second one to make. The
  // canvas first gets the size the game gives it (WebFrontEnd.cpp), so that its drawing
  // buffer is made once.
  function hasWebGL2() {
    const canvas = byId('canvas');
    const box = canvas.getBoundingClientRect();
    canvas.width = Math.max(1, Math.round(box.width * (devicePixelRatio || 1)));
    canvas.height = Math.max(1, Math.round(box.height * (devicePixelRatio || 1)));
    try {
      return !!canvas.getContext('webgl2', { alpha: false, depth: false, stencil: false,
        antialias: false, premultipliedAlpha: true, preserveDrawingBuffer: true,
        powerPreference: 'default', failIfMajorPerformanceCaveat: false });
    } catch (e) {
      return false;
    }
  }

  // ---- The second copy of the progress ----
  function openCopies() {
    return new Promise((resolve, reject) => {
      if (!window.indexedDB) return reject(new Error('no IndexedDB'));
      const request = indexedDB.open(kCopies.database, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(kCopies.store);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  function inStore(mode, work) {
    return openCopies().then((db) => new Promise((resolve, reject) => {
      const transaction = db.transaction(kCopies.store, mode);
      const result = work(transaction.objectStore(kCopies.store));
      transaction.oncomplete = () => { db.close(); resolve(result.result); };
      transaction.onerror = transaction.onabort = () => { db.close(); reject(transaction.error); };
    }));
  }

  // Local storage that lost a key the copy still has gets it back, before the game reads it.
  async function restoreCopies() {
    try {
      const copies = await Promise.race([
        inStore('readonly', (store) => store.getAll()).then(async (values) => {
          const keys = await inStore('readonly', (store) => store.getAllKeys());
          return keys.map((key, i) => [key, values[i]]);
        }),
        new Promise((resolve) => setTimeout(() => resolve([]), 2000)),
      ]);
      for (const [key, text] of copies) {
        if (localStorage.getItem(key) === null) {
          localStorage.setItem(key, text);
          console.info(`${key}: restored from the copy in IndexedDB`);
        }
      }
    } catch (e) {
      console.warn(`the progress's copy cannot be read: ${e.message || e}`);
    }
  }

  let persistAsked = false;
  function keepCopy(key, text) {
    inStore('readwrite', (store) => store.put(text, key))
      .catch((e) => console.warn(`the progress's copy cannot be written: ${e && e.message}`));
    // Progress exists: the browser is asked once not to clear the site's storage.
    if (!persistAsked && navigator.storage && navigator.storage.persist) {
      persistAsked = true;
      navigator.storage.persist().catch(() => {});
    }
  }

  // ---- A designer's tuning (?tuning=FILE.json) ----
  // Only a relative path to a .json file of this page's own site is fetched: no other
  // origin, no "..", no query, no redirect; at most kTuningBytes. Its text goes to the game,
  // which checks every key and keeps the tuned progress apart from the player's own.
  const kTuningBytes = 1024 * 1024;
  const kTuningName = /^[A-Za-z0-9_-][A-Za-z0-9_.-]*(\/[A-Za-z0-9_-][A-Za-z0-9_.-]*)*\.json$/;
  async function fetchTuning() {
    const name = new URLSearchParams(location.search).get('tuning');
    if (name === null) return null;
    const refuse = (why) => new LoadError(`The tuning file "${name}" cannot be used: ${why}.`);
    if (!kTuningName.test(name) || name.split('/').includes('..')) {
      throw refuse('give a path of this site relative to the page, such as tunings/harder.json');
    }
    const url = new URL(name, location.href);
    if (url.origin !== location.origin) throw refuse('it is not on this site');
    let response;
    try {
      response = await fetch(url, { credentials: 'same-origin', redirect: 'error', cache: 'no-store' });
    } catch (e) {
      throw refuse(`it could not be downloaded (${e.message})`);
    }
    if (!response.ok) throw refuse(`${response.status} ${response.statusText}`);
    const text = await response.text();
    if (text.length > kTuningBytes) throw refuse(`it is larger than ${kTuningBytes} bytes`);
    return { name, text };
  }

  // ---- Safe areas, orientation, full screen, wake lock, vibration ----
  function insets() {
    const style = getComputedStyle(byId('safe-area'));
    return [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft]
      .map((v) => parseFloat(v) || 0);
  }

  function updateTurned() {
    document.body.classList.toggle('turned', phoneSized() && innerWidth > innerHeight);
  }
  addEventListener('resize', updateTurned);
  addEventListener('orientationchange', updateTurned);

  let fullScreenAsked = false;
  function askFullScreen() {
    if (fullScreenAsked || !phoneSized()) return;
    fullScreenAsked = true; // once: a refusal is never asked again
    const root = document.documentElement;
    if (!document.fullscreenEnabled || !root.requestFullscreen || document.fullscreenElement) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(() => {
      if (screen.orientation && screen.orientation.lock) {
        return screen.orientation.lock('portrait').catch(() => {});
      }
      return undefined;
    }).catch(() => {});
  }
  document.addEventListener('pointerup', askFullScreen, { capture: true, passive: true });

  const awake = {
    wanted: false,
    lock: null,
    take() {
      if (!this.wanted || this.lock || document.visibilityState !== 'visible' ||
          !navigator.wakeLock) return;
      this.lock = 'asking';
      navigator.wakeLock.request('screen').then((lock) => {
        if (!this.wanted || document.visibilityState !== 'visible') {
          this.lock = null;
          lock.release();
          return;
        }
        this.lock = lock;
        lock.addEventListener('release', () => {
          if (this.lock === lock) this.lock = null;
        });
      }, () => { this.lock = null; });
    },
    letGo() {
      if (this.lock && this.lock !== 'asking') this.lock.release();
      if (this.lock !== 'asking') this.lock = null;
    },
    set(on) {
      this.wanted = on;
      if (on) this.take();
      else this.letGo();
    },
  };
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') awake.take();
    else awake.letGo();
  });

  // ---- What the game asks of the page ----
  window.crystalroadPage = {
    notices: [],
    notice(text) {
      this.notices.push(text);
      const line = document.createElement('div');
      line.className = 'notice';
      line.textContent = text;
      byId('notices').appendChild(line);
      setTimeout(() => line.remove(), 8000);
    },
    goodbye() {
      awake.set(false);
      byId('canvas').style.display = 'none';
      byId('goodbye').style.display = 'flex';
    },
    // The game is held still by the page (a phone turned sideways).
    held() { return document.body.classList.contains('turned'); },
    insets,
    keepCopy,
    keepAwake(on) { awake.set(on); },
    vibrate(pattern) {
      if (navigator.vibrate) navigator.vibrate(pattern);
    },
    tuning: null, // {name, text} of ?tuning=, fetched before the game starts
    refuse(text) { fail(text); },
  };
  byId('play-again').addEventListener('click', () => {
    byId('goodbye').style.display = 'none';
    byId('canvas').style.display = 'block';
    window.Module.ccall('crystalroad_play_again', null, [], []);
  });

  // ---- The game's module ----
  const run = { started: false }; // the first frame is drawn
  const Module = {
    canvas: byId('canvas'),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => fail(run.started
      ? `The game stopped on an error (${what}). Try again to start it anew.`
      : `A file of the game is damaged and the game cannot start (${what}).`),
  };
  window.Module = Module;

  window.crystalroad = {
    frames() { return Module.calledRun ? Module._crystalroad_frames() : 0; },
    state() {
      if (!Module.calledRun) return null;
      return JSON.parse(Module.UTF8ToString(Module._crystalroad_state()));
    },
    where(name) {
      if (!Module.calledRun) return null;
      return JSON.parse(Module.UTF8ToString(Module.ccall('crystalroad_where', 'number', ['string'], [name])));
    },
    bounds(name) {
      if (!Module.calledRun) return null;
      return JSON.parse(Module.UTF8ToString(Module.ccall('crystalroad_bounds', 'number', ['string'], [name])));
    },
  };

  function waitFirstFrame() {
    const look = () => {
      if (failed) return;
      if (window.crystalroad.frames() >= 1) {
        run.started = true;
        loading.progress(1);
        loading.done();
        registerWorker();
        return;
      }
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }

  function runScript() {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = kFiles.script;
      script.onload = resolve;
      script.onerror = () => reject(new LoadError(navigator.onLine === false
        ? 'Crystal Road could not be downloaded: there is no network connection.'
        : `A file of the game is missing on the server (${kFiles.script}).`));
      document.body.appendChild(script);
    });
  }

  // After the loading screen's first paint.
  const painted = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

  async function load() {
    updateTurned();
    const got = { wasm: [0, 0], data: [0, 0] };
    const report = (which) => (received, size) => {
      got[which] = [received, size];
      const all = got.wasm[1] + got.data[1];
      const have = got.wasm[0] + got.data[0];
      loading.progress(all ? 0.85 * have / all : 0,
        `Loading… ${(have / 1e6).toFixed(1)}${all ? ` of ${(all / 1e6).toFixed(1)}` : ''} MB`);
    };
    // The downloads start at once; the rest of this thread's work waits for the loading
    // screen to be painted, while they come.
    const code = compile(kFiles.wasm, report('wasm'));
    code.catch(() => {}); // a failure is reported where the code is used
    const data = download(kFiles.data, report('data'));
    data.catch(() => {});
    const tuningFile = fetchTuning();
    tuningFile.catch(() => {});
    const restored = restoreCopies();
    await painted();
    if (!hasWebGL2()) {
      throw new LoadError('This browser cannot draw the game: it gives the page no WebGL 2 ' +
        '(it may be switched off in its settings, or the graphics driver is blocked).');
    }
    // The game's script runs once the font has come; the game itself starts once its code
    // is made, the progress's copy is put back and the tuning file has come.
    const bytes = await data;
    Module.getPreloadedPackage = () => bytes;
    Module.preRun = [() => {
      Module.addRunDependency('page');
      Promise.all([restored, tuningFile]).then(([, tuning]) => {
        window.crystalroadPage.tuning = tuning;
        Module.removeRunDependency('page');
      }, (e) => fail(e instanceof LoadError ? e.message
        : `Crystal Road could not start (${e && e.message ? e.message : e}).`));
    }];
    Module.instantiateWasm = (imports, receive) => {
      code.then((module) => WebAssembly.instantiate(module, imports)
        .then((instance) => receive(instance, module)))
        .catch((e) => fail(e instanceof LoadError ? e.message
          : `A file of the game is damaged and the game cannot start (${e && e.message}).`));
      return {};
    };
    loading.progress(0.9, 'Starting…');
    await runScript();
    waitFirstFrame();
  }

  // A page that a new build's worker took over while still loading reloads: never a mix of
  // two builds' files.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (!run.started) location.reload();
    });
  }
  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn(`no offline play: ${e.message}`));
  }

  load().catch((e) => fail(e instanceof LoadError
    ? e.message : `Crystal Road could not start (${e && e.message ? e.message : e}).`));
})();
