// The page's side of the game (run before the program starts): the canvas, the browser's
// lasting storage under the settings folder, pausing while the page is hidden, the history's
// back step as the device's back key, and what a page shows once the game has ended.
var Module = typeof Module !== "undefined" ? Module : {};
Module.canvas = document.getElementById("canvas");
Module.print = function (text) { console.log(text); };

// Making the canvas's WebGL context is the longest step of the start (tens of milliseconds);
// made here, in a task of its own while the program downloads, it costs the first frame
// nothing. The game's renderer asks for the same context later and gets this one, with these
// attributes: no alpha, no depth, the pixels kept between frames (a frame draws what changed).
setTimeout(function () {
  var canvas = Module.canvas;
  try {
    var gl = canvas.getContext("webgl", { alpha: false, depth: false, stencil: false, antialias: false,
                                          preserveDrawingBuffer: true });
    // Emscripten turns on every extension the context offers as it takes the context over;
    // each costs a round trip to the GPU's process the first time, nothing the second.
    (gl && gl.getSupportedExtensions() || []).forEach(function (name) {
      if (name.indexOf("lose_context") < 0 && name.indexOf("debug") < 0) gl.getExtension(name);
    });
  } catch (e) {}
}, 0);

// Debian's emscripten (3.1.6) keeps a file that a rename replaced in its table of names, and the
// file comes back there once the file that replaced it is removed: a saved match, written by
// rename at every hand-over, would still be offered after its match ended. The replaced file
// leaves the table with the rename, as newer emscriptens do themselves.
Module.preRun = (Module.preRun || []).concat(function () {
  var rename = FS.rename;
  FS.rename = function (from, to) {
    var replaced = null;
    try {
      replaced = FS.lookupPath(to).node;
    } catch (e) {}
    rename(from, to);
    if (replaced && replaced !== FS.lookupPath(to).node) FS.hashRemoveNode(replaced);
  };
});

// SDL keeps the settings under /libsdl/<organisation>/<game>/; that folder lives in IndexedDB.
// Without IndexedDB the folder stays in memory: IDBFS would end the program at its first copy,
// beyond the reach of any try.
var ludoStorageMount = null;
Module.preRun = (Module.preRun || []).concat(function () {
  var folder = "/libsdl";
  try {
    FS.mkdir(folder);
    if (typeof indexedDB === "undefined" && !(window.indexedDB || window.mozIndexedDB || window.webkitIndexedDB))
      throw new Error("this browser has no IndexedDB");
    ludoStorageMount = FS.mount(IDBFS, {}, folder).mount;
  } catch (e) {
    Module.ludoStorageProblem = String(e.message || e);
    return;
  }
  addRunDependency("ludo-storage");
  var settled = false;
  var done = function (problem) {
    if (settled) return;
    settled = true;
    if (problem) Module.ludoStorageProblem = problem;
    removeRunDependency("ludo-storage");
  };
  // Some private windows never answer: the game starts anyway, with its level in memory.
  setTimeout(function () { done("no answer from IndexedDB"); }, 3000);
  try {
    FS.syncfs(true, function (err) { done(err ? String(err.message || err) : ""); });
  } catch (e) {
    done(String(e));
  }
});

// Called after each save: copies the folder to IndexedDB at once. A second save during a copy
// is copied right after it, so the last level chosen is the one kept. IDBFS calls back neither
// when a write is refused at its commit (a full quota) nor when a request fails, so the page
// listens for the aborted write itself, and gives up on a copy that does not answer in time: the
// first failure of the visit is reported, and the next save copies again.
(function () {
  var waitMs = 5000;
  var busy = false, again = false, reported = false, copy = 0, watched = null, aborted = null;
  // Every transaction's abort reaches its database.
  var watch = function () {
    var db = IDBFS.dbs[ludoStorageMount.mountpoint];
    if (!db || db === watched) return;
    watched = db;
    db.addEventListener("abort", function (event) {
      var error = event.target && event.target.error;
      if (aborted) aborted(error ? error.name + ": " + error.message : "the write was aborted");
    });
  };
  Module.ludoSyncStorage = function () {
    if (Module.ludoStorageProblem) return;
    if (busy) { again = true; return; }
    busy = true;
    var mine = ++copy;
    var timer = 0;
    var finish = function (problem) {
      // A copy already given up on may still answer.
      if (mine !== copy || !busy) return;
      busy = false;
      aborted = null;
      clearTimeout(timer);
      if (!problem) {
        Module.ludoStorageCopies = (Module.ludoStorageCopies || 0) + 1;
      } else if (!reported) {
        reported = true;
        console.log("Browser storage could not be written (" + problem + "); the next save tries again.");
      }
      if (again) { again = false; Module.ludoSyncStorage(); }
    };
    timer = setTimeout(function () { finish("no answer from IndexedDB in " + waitMs / 1000 + " s"); }, waitMs);
    aborted = finish;
    try {
      watch();
      // The mount's own copy: FS.syncfs would count a copy given up on as in flight for ever.
      IDBFS.syncfs(ludoStorageMount, false, function (err) {
        finish(err ? String(err.message || err) : "");
      });
    } catch (e) {
      finish(String(e.message || e));
    }
  };
})();

// While nothing is due the game's loop sleeps (the game's call): a timer wakes it at the next due
// time (none for -1), and any input wakes it at once, before the game reads that input.
(function () {
  var timer = null;
  Module.ludoSleep = function (ms) {
    if (timer !== null) clearTimeout(timer);
    timer = ms >= 0 ? setTimeout(function () { timer = null; Module._ludo_wake(); }, ms) : null;
  };
  var wake = function () { if (Module.calledRun) Module._ludo_wake(); };
  ["pointerdown", "pointerup", "pointermove", "pointercancel", "mousedown", "mouseup", "touchstart", "touchend",
   "touchcancel", "keydown", "keyup", "wheel", "resize", "focus"].forEach(function (type) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  });
})();

// Sound starts with the player's first touch or key, inside that event, as browsers require: the
// first screen is drawn without waiting for the audio device.
(function () {
  var types = ["pointerup", "touchend", "mousedown", "keydown"];
  var start = function () {
    if (!Module.calledRun) return;
    types.forEach(function (type) { window.removeEventListener(type, start, true); });
    Module._ludo_start_audio();
  };
  types.forEach(function (type) { window.addEventListener(type, start, true); });
})();

// A language's files (the game's call, with their plain names: lang/hi.mo): fetched under their
// versioned names into the folder the game reads them from, /ludo/lang, and then the game is told,
// with what went wrong if anything did. The offline copy keeps them: as they pass through the
// worker, or, fetched before the worker took the page, when it is asked to.
Module.ludoFetchLanguage = function (code, names) {
  var located = names.map(function (name) { return Module.locateFile ? Module.locateFile(name, "") : name; });
  Promise.all(located.map(function (url) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + " answered " + response.status);
      return response.arrayBuffer();
    });
  })).then(function (bodies) {
    FS.mkdirTree("/ludo/lang");
    names.forEach(function (name, i) { FS.writeFile("/ludo/" + name, new Uint8Array(bodies[i])); });
    if ("serviceWorker" in navigator && location.protocol !== "file:")
      navigator.serviceWorker.ready.then(function (registration) {
        if (registration.active) registration.active.postMessage({ keep: located });
      });
    return "";
  }, function (e) {
    return String(e.message || e);
  }).then(function (problem) {
    Module.ccall("ludo_language_fetched", null, ["string", "string"], [code, problem]);
  });
};

// The first screen is whole on the canvas (the game's call): the canvas, hidden while it was
// drawn, is shown, and the moment is marked for the benchmark and the tests. (Shown, its element
// is repainted, which is when a browser counts a canvas's first contentful paint.)
Module.ludoFirstFrame = function () {
  Module.canvas.classList.remove("starting");
  performance.mark("ludo-first-frame");
};

// What the match says (the game's call) goes to the page's live region, which a screen reader
// reads out; only the last few sentences are kept.
Module.ludoAnnounce = function (sentence) {
  var region = document.getElementById("announcer");
  if (!region) return;
  var line = document.createElement("p");
  line.textContent = sentence;
  region.appendChild(line);
  while (region.childNodes.length > 12) region.removeChild(region.firstChild);
};

// Hidden: no frames and no sound; shown again, the match goes on where it was.
document.addEventListener("visibilitychange", function () {
  if (!Module.calledRun) return;
  var hidden = document.hidden;
  Module._ludo_set_hidden(hidden ? 1 : 0);
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  if (!audio) return;
  if (hidden && audio.state === "running") {
    Module.ludoAudioWasRunning = true;
    audio.suspend();
  } else if (!hidden && Module.ludoAudioWasRunning) {
    Module.ludoAudioWasRunning = false;
    audio.resume();
  }
});

// Quiet for a while (the game's call): the audio rests, and wakes as soon as something plays.
Module.ludoRestAudio = function () {
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  if (!audio || audio.state !== "running") return 0;
  audio.suspend();
  return 1;
};
Module.ludoWakeAudio = function () {
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  if (audio && audio.state === "suspended" && !document.hidden) audio.resume();
};

// One history entry of our own above the page's: a back step lands on the page's entry, is
// handed to the game as its back key, and the entry is put back, so the game is never left by it.
Module.postRun = (Module.postRun || []).concat(function () {
  var marker = { ludo: true };
  if (!(history.state && history.state.ludo)) history.pushState(marker, "");
  window.addEventListener("popstate", function (event) {
    if (event.state && event.state.ludo) return;
    Module._ludo_back();
    history.pushState(marker, "");
  });
});

// A page cannot end its program. An installed app's window closes, where the browser allows it;
// otherwise the page says the game has ended and a tap starts it again at the menu.
Module.ludoEnded = function () {
  if (window.matchMedia && window.matchMedia("(display-mode: standalone)").matches) window.close();
  var ended = document.getElementById("ended");
  if (!ended) return;
  ended.hidden = false;
  ended.onclick = function () {
    ended.hidden = true;
    Module._ludo_play_again();
  };
};

document.addEventListener("contextmenu", function (event) { event.preventDefault(); });

// SDL's touch callbacks ask emscripten to cancel every touch event they handle, touchcancel too,
// and a browser logs an error for each attempt to cancel an event that cannot be (touchcancel
// always, touchmove once a scroll has begun). Such a call does nothing anyway, so it is not made.
// A touch's start and a second finger are left to the browser, so a pinch zooms the page and a
// low-sighted player can enlarge the board (the page's touch-action allows only that); the end of
// a one-finger touch is still cancelled, so no mouse click is made up from it.
(function () {
  if (typeof TouchEvent === "undefined") return;
  var preventDefault = TouchEvent.prototype.preventDefault;
  TouchEvent.prototype.preventDefault = function () {
    if (this.type === "touchstart" || (this.touches && this.touches.length > 1)) return;
    if (this.cancelable) preventDefault.call(this);
  };
})();
