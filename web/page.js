// The page around the program: loads it with arguments from the address, shows its progress and
// its errors, keeps the browser's own gestures away, and tells it when it is out of sight.
(function () {
  'use strict';

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const fill = loading.querySelector('.fill');
  const statusLine = loading.querySelector('.status');
  const message = document.getElementById('message');
  const fullscreenButton = document.getElementById('fullscreen');

  // What the page knows about the running program; the browser tests read it too.
  const state = (window.voidrift = {
    frame: 0,
    loadedAt: null,
    firstFrameAt: null,
    exitStatus: null,
    error: null,
    // What the program asked of the device, in order ([name, value]); the tests read them.
    requests: [],
    // Whether the page holds (or, without the API, would hold) the screen awake.
    wakeLock: false,
    // The safe area's edges in CSS pixels: left, top, right, bottom.
    safeArea: [0, 0, 0, 0],
    // The last line shown over the game (a link shared or copied, a replay link refused).
    notice: null,
    // The address last shared or copied.
    shared: null,
    // The landscape lock asked for on going full screen: null until then, then 'asked',
    // 'landscape', 'refused' or 'unsupported'.
    orientationLock: null,
    // Bytes of the program's files (wasm and data) arrived so far, and expected in all.
    loadedBytes: 0,
    totalBytes: 0,
  });

  function showMessage(text, isError) {
    loading.hidden = true;
    message.hidden = false;
    message.classList.toggle('error', isError);
    message.querySelector('.text').textContent = text;
  }

  function showError(line) {
    state.error = line;
    showMessage(line, true);
  }

  // --- A line over the game for a few seconds ------------------------------------------------
  const notice = document.getElementById('notice');
  let noticeTimer = null;
  function showNotice(text, seconds) {
    state.notice = text;
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { notice.hidden = true; }, seconds * 1000);
  }
  // A refused replay link reloads the page at the title; the line why comes with it.
  const NOTICE_KEY = 'voidrift-notice';
  try {
    const carried = sessionStorage.getItem(NOTICE_KEY);
    if (carried) {
      sessionStorage.removeItem(NOTICE_KEY);
      showNotice(carried, 12);
    }
  } catch {
    // Storage switched off: nothing was carried.
  }

  function setProgress(fraction, text) {
    // Rounded down: the bar reads full only once every byte is here.
    const percent = Math.floor(Math.max(0, Math.min(1, fraction)) * 100);
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
    if (text !== undefined) statusLine.textContent = text;
  }

  // --- Browser gestures that would fight the game's touches -----------------------------------
  const stop = (event) => event.preventDefault();
  document.addEventListener('contextmenu', stop);
  document.addEventListener('selectstart', stop);
  document.addEventListener('dblclick', stop);
  // Safari ignores user-scalable=no; its pinch arrives as gesture events and touch moves.
  document.addEventListener('gesturestart', stop);
  document.addEventListener('gesturechange', stop);
  document.addEventListener('touchmove', stop, { passive: false });

  // --- Sound: browsers keep audio silent until the player has touched the page ----------------
  const unlockEvents = ['touchend', 'pointerup', 'keydown', 'click'];
  function resumeAudio() {
    const context = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (context.state === 'running') {
      unlockEvents.forEach((type) => window.removeEventListener(type, resumeAudio, true));
      return;
    }
    context.resume().catch(() => {});
  }
  unlockEvents.forEach((type) => window.addEventListener(type, resumeAudio, true));

  // --- Out of sight: hidden page or a phone held upright --------------------------------------
  // The program hears these as the window losing and regaining focus, as on a desktop.
  const upright = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
  const away = new Set();
  function tellProgram() {
    window.dispatchEvent(new FocusEvent(away.size > 0 ? 'blur' : 'focus'));
  }
  function setAway(reason, isAway) {
    const before = away.size > 0;
    if (isAway) away.add(reason);
    else away.delete(reason);
    if (before !== away.size > 0) tellProgram();
  }
  document.addEventListener('visibilitychange', () => setAway('hidden', document.hidden));
  upright.addEventListener('change', (event) => setAway('upright', event.matches));
  setAway('hidden', document.hidden);
  setAway('upright', upright.matches);

  // --- The safe area: what a notch, rounded corners or a home bar leave free ------------------
  // Measured from an element padded by env(safe-area-inset-*); the program reads it each frame.
  const safeProbe = document.getElementById('safe-area');
  function measureSafeArea() {
    const style = getComputedStyle(safeProbe);
    state.safeArea = ['paddingLeft', 'paddingTop', 'paddingRight', 'paddingBottom']
      .map((edge) => parseFloat(style[edge]) || 0);
  }
  window.addEventListener('resize', measureSafeArea);
  window.addEventListener('orientationchange', measureSafeArea);
  measureSafeArea();

  // --- Full screen ----------------------------------------------------------------------------
  const root = document.documentElement;
  const requestFullscreen = root.requestFullscreen || root.webkitRequestFullscreen;
  const standalone = window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)');
  // The program offers the page's button on its title only: in play the screen is the thumbs'.
  let fullscreenOffered = true;
  function updateFullscreenButton() {
    const isFull = document.fullscreenElement || document.webkitFullscreenElement;
    fullscreenButton.hidden = !requestFullscreen || standalone.matches || !!isFull || !fullscreenOffered;
  }
  function enterFullscreen() {
    if (!requestFullscreen || document.fullscreenElement || document.webkitFullscreenElement) return;
    Promise.resolve(requestFullscreen.call(root, { navigationUI: 'hide' }))
      .then(lockLandscape)
      .catch(() => {});
  }
  // Only a full-screen page may lock; a browser without the API, or a desktop, says no.
  function lockLandscape() {
    if (!screen.orientation || !screen.orientation.lock) {
      state.orientationLock = 'unsupported';
      return;
    }
    state.orientationLock = 'asked';
    screen.orientation.lock('landscape').then(
      () => { state.orientationLock = 'landscape'; },
      () => { state.orientationLock = 'refused'; });
  }
  fullscreenButton.addEventListener('click', () => {
    enterFullscreen();
    canvas.focus();
  });

  // --- Keeping the screen awake in play -------------------------------------------------------
  // A hidden page loses its lock; it is taken again when the page is back, if play still wants it.
  let wakeWanted = false;
  let wakeLock = null;  // the request's promise of the lock, while held or asked for
  function updateWakeLock() {
    const hold = wakeWanted && !document.hidden;
    state.wakeLock = hold;
    if (hold && !wakeLock && navigator.wakeLock) {
      const asked = navigator.wakeLock.request('screen');
      wakeLock = asked;
      const forget = () => { if (wakeLock === asked) wakeLock = null; };
      asked.then((sentinel) => sentinel.addEventListener('release', forget), forget);
    } else if (!hold && wakeLock) {
      const letGo = wakeLock;
      wakeLock = null;
      letGo.then((sentinel) => sentinel.release()).catch(() => {});
    }
  }
  document.addEventListener('visibilitychange', updateWakeLock);

  // --- What the program asks of the device (engine/platform/web/DeviceRequests.cpp) -----------
  const deviceRequests = {
    'keep-screen-on': (on) => { wakeWanted = on !== 0; updateWakeLock(); },
    'vibrate': (milliseconds) => { if (navigator.vibrate) navigator.vibrate(milliseconds); },
    'enter-full-screen': () => enterFullscreen(),
    'offer-full-screen': (offered) => { fullscreenOffered = offered !== 0; updateFullscreenButton(); },
  };
  document.addEventListener('fullscreenchange', updateFullscreenButton);
  document.addEventListener('webkitfullscreenchange', updateFullscreenButton);
  updateFullscreenButton();

  message.querySelector('.again').addEventListener('click', () => location.reload());

  // --- The program ----------------------------------------------------------------------------
  const parsed = VoidriftArgs.fromQuery(location.search);
  if (parsed.error) {
    console.error(parsed.error);
    showError(parsed.error);
    return;
  }

  let lastProgramError = null;

  // A run told to stop at a frame (?frames=N) ends on that frame's picture: leave it in view.
  const stopsAtFrame = parsed.args.includes('--frames');

  // --- Replays: ?replay=1.SEED.… plays a shared run, then offers its seed -------------------
  const query = new URLSearchParams(location.search);
  const replaying = query.has('replay');
  const replayOver = document.getElementById('replay-over');

  function addressWith(changes) {
    const next = new URLSearchParams(location.search);
    for (const [name, value] of Object.entries(changes)) {
      if (value === null) next.delete(name);
      else next.set(name, value);
    }
    const search = next.toString();
    return location.pathname + (search ? '?' + search : '');
  }

  // The program refused the link (another version, damaged, too long): the title instead, with
  // the program's reason over it.
  function refuseReplay() {
    const why = (lastProgramError || '').replace(/^voidrift: --replay: /, '');
    try {
      sessionStorage.setItem(NOTICE_KEY, `다시 볼 수 없는 링크 · This replay cannot be played: ${why}`);
    } catch {
      // Without storage the title comes without its reason.
    }
    location.replace(addressWith({ replay: null }));
  }

  function offerReplaysSeed() {
    loading.hidden = true;
    const seed = /^\d+\.(\d+)\./.exec(query.get('replay') || '');
    const play = replayOver.querySelector('.play');
    play.hidden = !seed;
    if (seed) {
      play.textContent = `이 판 하기 · Play seed ${seed[1]}`;
      play.onclick = () => location.assign(addressWith({ replay: null, seed: seed[1] }));
    }
    replayOver.querySelector('.title').onclick = () => location.assign(addressWith({ replay: null }));
    replayOver.hidden = false;
  }

  // --- Sharing a run (engine/platform/web/DeviceRequests.cpp) --------------------------------
  function share(text, replayQuery) {
    const url = new URL(location.pathname + replayQuery, location.href).href;
    state.shared = url;
    if (navigator.share && (!navigator.canShare || navigator.canShare({ url }))) {
      navigator.share({ title: 'Voidrift', text, url }).catch(() => {});
      return;
    }
    const copied = navigator.clipboard && window.isSecureContext
      ? navigator.clipboard.writeText(`${text} ${url}`)
      : Promise.reject(new Error('no clipboard'));
    copied.then(
      () => showNotice('링크를 복사했습니다 · Link copied', 4),
      () => showNotice(`링크 · Link: ${url}`, 30));
  }

  function ended(status) {
    if (state.exitStatus !== null) return;
    state.exitStatus = status;
    if (replaying && status === 2) return refuseReplay();
    if (replaying && status === 0 && !stopsAtFrame) return offerReplaysSeed();
    if (status === 0 && stopsAtFrame) return;
    if (status === 0) {
      showMessage('Thanks for playing.', false);
    } else {
      showError(lastProgramError || `voidrift: stopped with status ${status}`);
    }
  }

  // The build names the program's files by their content (voidrift.<hash>.wasm); the page's
  // preload links say which.
  function builtFile(extension) {
    for (const link of document.querySelectorAll('link[rel="preload"]')) {
      const href = link.getAttribute('href');
      if (href.startsWith('voidrift.') && href.endsWith(extension)) return href;
    }
    return 'voidrift' + extension;
  }

  window.Module = {
    arguments: parsed.args,
    canvas,
    safeAreaPoints: () => state.safeArea,
    onShare: share,
    onDeviceRequest: (name, value) => {
      state.requests.push([name, value]);
      if (deviceRequests[name]) deviceRequests[name](value);
    },
    locateFile: (file) => (/\.(wasm|data)$/.test(file) ? builtFile(file.slice(file.lastIndexOf('.'))) : file),
    print: (line) => console.log(line),
    printErr: (line) => {
      console.error(line);
      if (line.startsWith('voidrift: ')) lastProgramError = line;
    },
    // The page has fetched both files itself (below), counting their bytes.
    getPreloadedPackage: () => dataPackage,
    instantiateWasm: (imports, receiveInstance) => {
      wasmModule
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receiveInstance(instance, module)))
        .catch((error) => showError(`voidrift: the program cannot start: ${error.message || error}`));
      return {};
    },
    onRuntimeInitialized: () => {
      programLoaded = true;
      state.loadedAt = performance.now();
      letNewBuildTakeOver();
      // The program's window exists only once main has run; tell it where the page stands.
      setTimeout(() => {
        loading.hidden = true;
        if (away.size > 0) tellProgram();
      }, 0);
    },
    onFrame: (frame) => {
      state.frame = frame;
      if (state.firstFrameAt === null) {
        state.firstFrameAt = performance.now();
        canvas.focus();
        if (away.size > 0) tellProgram();
        setTimeout(keepForOffline, 0);
      }
    },
    // onExit comes only when the program really ends; quit also comes when main returns and
    // leaves its frame loop running, which is no end unless main failed.
    onExit: ended,
    quit: (status, toThrow) => {
      if (status !== 0) ended(status);
      throw toThrow;
    },
    onAbort: (what) => showError(`voidrift: stopped: ${what}`),
  };

  // --- Loading: the bar follows every byte of the program's code and data ----------------------
  // Both files are fetched here, at once, and their bytes counted as they arrive; the build
  // writes each file's size on its preload link (a compressed transfer's Content-Length is not
  // what arrives), else the server's Content-Length of an uncompressed one counts.
  const downloads = [];
  function showBytes() {
    state.loadedBytes = downloads.reduce((sum, d) => sum + d.loaded, 0);
    state.totalBytes = downloads.reduce((sum, d) => sum + Math.max(d.total, d.loaded), 0);
    const known = downloads.every((d) => d.total > 0);
    if (known && state.totalBytes > 0) setProgress(state.loadedBytes / state.totalBytes, 'Loading…');
  }
  function fetchCounted(extension) {
    const href = builtFile(extension);
    const link = document.querySelector(`link[rel="preload"][href="${href}"]`);
    const entry = { loaded: 0, total: Number(link && link.dataset.bytes) || 0 };
    downloads.push(entry);
    return fetch(href).then((response) => {
      if (!response.ok) throw new Error(`${href} cannot be loaded (${response.status})`);
      if (!entry.total && !response.headers.get('Content-Encoding'))
        entry.total = Number(response.headers.get('Content-Length')) || 0;
      showBytes();
      if (!response.body) return response;
      const reader = response.body.getReader();
      const counted = new ReadableStream({
        async pull(controller) {
          const { done, value } = await reader.read();
          if (done) {
            entry.total = entry.loaded;
            showBytes();
            controller.close();
            return;
          }
          entry.loaded += value.byteLength;
          showBytes();
          controller.enqueue(value);
        },
      });
      return new Response(counted, { headers: response.headers });
    });
  }
  // A page being left (a reload, a replay link refused) drops its fetches: no error for that.
  let leaving = false;
  window.addEventListener('pagehide', () => { leaving = true; });
  const failed = (error) => {
    if (!leaving) showError(`voidrift: ${error.message || error}`);
    throw error;
  };
  // Compiled while it arrives where the browser can; the program's imports come later.
  const wasmModule = fetchCounted('.wasm').then((response) =>
    WebAssembly.compileStreaming && /application\/wasm/.test(response.headers.get('Content-Type') || '')
      ? WebAssembly.compileStreaming(response)
      : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes))).catch(failed);
  let dataPackage = null;
  const dataArrived = fetchCounted('.data').then((response) => response.arrayBuffer())
    .then((bytes) => { dataPackage = bytes; }).catch(failed);

  // The program's script asks for the data package as it starts: it is let in once that is here.
  Promise.all([dataArrived, wasmModule]).then(() => {
    setProgress(1, 'Starting…');
    const script = document.createElement('script');
    script.src = builtFile('.js');
    script.onerror = () => showError(`voidrift: ${script.getAttribute('src')} cannot be loaded`);
    document.body.appendChild(script);
  }, () => {});

  // --- Offline play ---------------------------------------------------------------------------
  // A new build's worker waits until this page holds every file of the build it runs: from then
  // on the page fetches nothing, so the new build may take over at once.
  let registration = null;
  let programLoaded = false;
  function letNewBuildTakeOver() {
    if (registration && registration.waiting && programLoaded) registration.waiting.postMessage('take-over');
  }
  // Registered once the title is up: the worker's start and its copying of every file would
  // otherwise compete with the program's own start.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').then((found) => {
      registration = found;
      found.addEventListener('updatefound', () => {
        const worker = found.installing;
        worker.addEventListener('statechange', () => {
          if (worker.state === 'installed') letNewBuildTakeOver();
        });
      });
      letNewBuildTakeOver();
    }).catch((error) => console.warn('offline play:', error));
  }
})();
