// The page side of a Trazas program in the browser: the canvas the screen is
// drawn into, the page's mouse and keyboard turned into the records the
// program's polls take (machine/backend_web.cpp), the speaker, the pointer.
// Key codes are those of the desktop version: characters in code page 850
// (converted by the program from the Unicode text typed), extended keys as
// their scan codes.
"use strict";

var TrazasWeb = (function () {
  const W = 640, H = 480;
  const MOVE = 1, DOWN = 2, UP = 3, EXTENDED = 4, CHAR = 5, TEXT = 6, SHIFT = 7, REST = 8;

  const self = {
    events: [],
    canvas: null,
    ended: null,
    audio: { created: false, started: false, tones: 0 },
    muted: false,
  };

  let ctx = null, image = null, pixels32 = null, scale = 1;
  let pointerShape = "", pointerShown = false, cursorScale = 0;
  let leftShift = false, rightShift = false, lastFlags = -1;
  let audioCtx = null, oscillator = null, gain = null, toneHz = 0;

  // ---- the canvas: as large as the page (or the screen) allows --------------------
  //
  // The picture fills its box keeping its 4:3 shape. At a whole number of
  // device pixels per screen pixel it is exact (each pixel a square block);
  // otherwise it is scaled sharply: first by the nearest pixel to the whole
  // scale above (the canvas's own pixels), then smoothly down by the browser
  // to the final size, so only the pixels an edge passes through are mixed
  // instead of the whole picture blurred.

  const SNAP = 1.03;  // a whole scale this close to the fill is taken exactly
  let frame = null, frameCtx = null, prescale = 1;
  self.scaling = { css: 1, device: 1, prescale: 1, exact: true };

  function fit() {
    const box = self.canvas.parentElement;
    const w = box.clientWidth, h = box.clientHeight;
    const dpr = window.devicePixelRatio || 1;
    let device = Math.min(w * dpr / W, h * dpr / H);
    if (!(device > 0)) device = 1;
    const whole = Math.floor(device);
    const exact = whole >= 1 && device / whole <= SNAP;
    if (exact) device = whole;
    const k = exact ? 1 : Math.max(1, Math.ceil(device));
    scale = device / dpr;
    self.scaling = { css: scale, device: device, prescale: k, exact: exact };
    self.canvas.classList.toggle("smooth", !exact);
    if (prescale !== k || self.canvas.width !== W * k) {
      prescale = k;
      self.canvas.width = W * k;
      self.canvas.height = H * k;
      ctx = self.canvas.getContext("2d", { alpha: false });
      ctx.imageSmoothingEnabled = false;
      draw();
    }
    self.canvas.style.width = W * device / dpr + "px";
    self.canvas.style.height = H * device / dpr + "px";
    if (pointerShown) setCursor();
  }

  function draw() {
    if (frame) ctx.drawImage(frame, 0, 0, W * prescale, H * prescale);
  }

  function screenPoint(e) {
    const r = self.canvas.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * W / r.width);
    const y = Math.floor((e.clientY - r.top) * H / r.height);
    return [Math.max(0, Math.min(W - 1, x)), Math.max(0, Math.min(H - 1, y))];
  }

  // ---- the pointer as a CSS cursor made from the driver's shape -----------------

  function setCursor() {
    const s = Math.max(1, Math.round(scale));  // CSS pixels per screen pixel
    if (s !== cursorScale) {
      const rows = pointerShape.split("/");
      const c = document.createElement("canvas");
      c.width = 11 * s;
      c.height = rows.length * s;
      const g = c.getContext("2d");
      rows.forEach((row, y) => {
        for (let x = 0; x < row.length; ++x) {
          if (row[x] === " ") continue;
          g.fillStyle = row[x] === "X" ? "#000" : "#fff";
          g.fillRect(x * s, y * s, s, s);
        }
      });
      self.cursorUrl = c.toDataURL();
      cursorScale = s;
    }
    self.canvas.style.cursor = "url(" + self.cursorUrl + ") 0 0, default";
  }

  self.pointer = function (shown, x, y, shape) {
    pointerShape = shape;
    pointerShown = !!shown;
    if (pointerShown) setCursor();
    else self.canvas.style.cursor = "none";
  };

  // ---- the speaker: a square wave, started on the first user gesture ------------

  function wakeAudio() {
    if (!audioCtx) {
      const AC = window.AudioContext || window.webkitAudioContext;
      if (!AC) return;
      audioCtx = new AC();
      gain = audioCtx.createGain();
      gain.gain.value = 0;
      gain.connect(audioCtx.destination);
      oscillator = audioCtx.createOscillator();
      oscillator.type = "square";
      oscillator.connect(gain);
      oscillator.start();
      self.audio.created = true;
      self.audio.started = true;
    }
    if (audioCtx.state === "suspended") audioCtx.resume();
    if (toneHz) self.tone(toneHz);
  }

  self.tone = function (hz) {
    toneHz = hz;
    if (hz) self.audio.tones++;
    if (!audioCtx) return;
    if (hz) oscillator.frequency.setValueAtTime(hz, audioCtx.currentTime);
    gain.gain.setValueAtTime(hz && !self.muted ? 0.08 : 0, audioCtx.currentTime);
  };

  // ---- keyboard ---------------------------------------------------------------------

  // Scan codes of the letter keys a..z.
  const LETTER_SCAN = [30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                       49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44];
  // Navigation keys: plain, with Ctrl, with Alt.
  const NAV = {
    Home: [71, 119, 151], ArrowUp: [72, 141, 152], PageUp: [73, 132, 153],
    ArrowLeft: [75, 115, 155], ArrowRight: [77, 116, 157], End: [79, 117, 159],
    ArrowDown: [80, 145, 160], PageDown: [81, 118, 161], Insert: [82, 146, 162],
    Delete: [83, 147, 163],
  };

  function flags(e) {
    let f = 0;
    if (rightShift) f |= 0x01;
    if (leftShift) f |= 0x02;
    if (e.ctrlKey) f |= 0x04;
    if (e.altKey) f |= 0x08;
    if (e.getModifierState && e.getModifierState("ScrollLock")) f |= 0x10;
    if (e.getModifierState && e.getModifierState("NumLock")) f |= 0x20;
    if (e.getModifierState && e.getModifierState("CapsLock")) f |= 0x40;
    return f;
  }

  function sendFlags(e) {
    const f = flags(e);
    if (f !== lastFlags) {
      lastFlags = f;
      self.events.push([SHIFT, f]);
    }
  }

  // The stroke of a key that gives one without text; null for text or nothing.
  function stroke(e) {
    const altGr = e.getModifierState && e.getModifierState("AltGraph");
    const alt = e.altKey && !altGr && e.code !== "AltRight";
    const ctrl = e.ctrlKey && !altGr;
    const shift = e.shiftKey;
    const nav = NAV[e.key];
    if (nav) return [EXTENDED, alt ? nav[2] : ctrl ? nav[1] : nav[0]];
    const f = /^F([0-9]+)$/.exec(e.key);
    if (f) {
      const n = Number(f[1]);
      if (n >= 1 && n <= 10) return [EXTENDED, (alt ? 104 : ctrl ? 94 : shift ? 84 : 59) + n - 1];
      if (n === 12) return [EXTENDED, alt ? 140 : ctrl ? 138 : shift ? 136 : 134];
      return null;  // F11 belongs to the browser (full screen)
    }
    switch (e.key) {
      case "Enter": return alt ? null : [CHAR, ctrl ? 10 : 13];
      case "Escape": return [CHAR, 27];
      case "Backspace": return alt ? [EXTENDED, 14] : [CHAR, ctrl ? 127 : 8];
      case "Tab": return shift ? [EXTENDED, 15] : ctrl ? [EXTENDED, 148] : alt ? [EXTENDED, 165] : [CHAR, 9];
      default: break;
    }
    const letter = /^Key([A-Z])$/.exec(e.code);
    if (letter && (alt || ctrl)) {
      const k = letter[1].charCodeAt(0) - 65;
      return alt ? [EXTENDED, LETTER_SCAN[k]] : [CHAR, k + 1];
    }
    const digit = /^Digit([0-9])$/.exec(e.code);
    if (digit && alt) {
      const d = Number(digit[1]);
      return [EXTENDED, d === 0 ? 129 : 119 + d];
    }
    if (alt && e.code === "Minus") return [EXTENDED, 130];
    if (alt && e.code === "Equal") return [EXTENDED, 131];
    return null;
  }

  function keyDown(e) {
    if (e.code === "ShiftLeft") leftShift = true;
    if (e.code === "ShiftRight") rightShift = true;
    sendFlags(e);
    wakeAudio();
    const s = stroke(e);
    if (s) {
      self.events.push(s);
      e.preventDefault();
    }
    // Characters come by the text box's input events, composed by the
    // browser: dead keys, AltGr and input methods included.
  }

  function textInput(e) {
    const box = e.target;
    for (const ch of Array.from(box.value)) self.events.push([TEXT, ch.codePointAt(0)]);
    box.value = "";
  }

  function keyUp(e) {
    if (e.code === "ShiftLeft") leftShift = false;
    if (e.code === "ShiftRight") rightShift = false;
    sendFlags(e);
  }

  // ---- mouse, touch and pen: one path by Pointer Events ------------------------------
  //
  // A mouse or a pen is the program's mouse: its buttons as they are (the
  // pen's barrel button is the right one). A finger is a mouse as a hand
  // would use it on a touch screen:
  // - touching puts the pointer there (no button yet);
  // - lifting before it moves or is held is a click of the left button;
  // - moving it is a drag with the left button held, from where it touched;
  // - holding it still for LONG_PRESS_MS presses the right button, held
  //   until the finger lifts (so it can drag with the right button);
  // - a second finger while the first has not started anything turns the
  //   touch into a click of the right button, when both have lifted.
  // A finger lifting also counts as the pointer coming to rest: programs that
  // wait for the pointer to move after a release (a views tile follows the
  // pointer until then) see it there.

  const LONG_PRESS_MS = 500;
  const SLOP_PX = 10;  // CSS pixels a finger may wander and still be a tap
  let mouseButtons = 0;
  let touch = null;     // the finger's gesture: id, start, mode, timer, fingers
  self.longPressMs = LONG_PRESS_MS;

  function move(e) {
    const [x, y] = screenPoint(e);
    self.events.push([MOVE, x, y]);
  }

  function pressed(bit) {
    wakeAudio();
    self.events.push([DOWN, bit]);
  }

  // A mouse or a pen: the buttons that changed since the last event.
  function buttons(e) {
    move(e);
    const now = e.buttons & 7;
    for (const bit of [1, 2, 4]) {
      if ((now & bit) && !(mouseButtons & bit)) pressed(bit);
      if (!(now & bit) && (mouseButtons & bit)) self.events.push([UP, bit]);
    }
    mouseButtons = now;
  }

  function touchStart(e) {
    if (touch && touch.id !== e.pointerId) {
      touch.fingers.add(e.pointerId);
      if (touch.mode === "pending") {
        clearTimeout(touch.timer);
        touch.mode = "two";
      }
      return;
    }
    move(e);
    touch = { id: e.pointerId, x: e.clientX, y: e.clientY, mode: "pending", fingers: new Set([e.pointerId]) };
    touch.timer = setTimeout(() => {
      if (touch && touch.mode === "pending") {
        touch.mode = "right";
        pressed(2);
        touch.settled = performance.now() + PRESS_SETTLE_MS;
      }
    }, LONG_PRESS_MS);
  }

  // After a finger's press the pointer stays put for PRESS_SETTLE_MS, so
  // that the program sees the button go down where the finger touched (not
  // where the drag has already taken it); the last position then follows.
  const PRESS_SETTLE_MS = 40;

  function touchMove(e) {
    if (!touch || e.pointerId !== touch.id) return;
    if (touch.mode === "pending" && Math.hypot(e.clientX - touch.x, e.clientY - touch.y) > SLOP_PX) {
      clearTimeout(touch.timer);
      touch.mode = "left";
      pressed(1);  // at the point first touched, where the pointer still is
      touch.settled = performance.now() + PRESS_SETTLE_MS;
    }
    if (touch.mode !== "left" && touch.mode !== "right") return;
    const left = (touch.settled || 0) - performance.now();
    if (left <= 0) {
      move(e);
      return;
    }
    touch.last = { clientX: e.clientX, clientY: e.clientY };
    if (!touch.settleTimer) {
      const t = touch;
      t.settleTimer = setTimeout(() => { if (t.last) move(t.last); t.last = null; }, left);
    }
  }

  function touchEnd(e, cancelled) {
    if (!touch) return;
    touch.fingers.delete(e.pointerId);
    if (e.pointerId === touch.id) {
      clearTimeout(touch.timer);
      clearTimeout(touch.settleTimer);
      if (touch.last) move(touch.last);  // where the finger lifted
      if (touch.mode === "pending" && !cancelled) {
        pressed(1);
        self.events.push([UP, 1]);
      } else if (touch.mode === "left") {
        self.events.push([UP, 1]);
      } else if (touch.mode === "right") {
        self.events.push([UP, 2]);
      }
      if (touch.mode !== "two") self.events.push([REST]);
    }
    if (touch.fingers.size === 0) {
      if (touch.mode === "two" && !cancelled) {
        pressed(2);
        self.events.push([UP, 2]);
        self.events.push([REST]);
      }
      touch = null;
    }
  }

  function pointer(e) {
    if (e.pointerType === "touch") {
      e.preventDefault();
      if (e.type === "pointerdown") touchStart(e);
      else if (e.type === "pointermove") touchMove(e);
      else touchEnd(e, e.type === "pointercancel");
      return;
    }
    if (e.type === "pointerdown") e.preventDefault();
    if (e.type === "pointercancel") {
      for (const bit of [1, 2, 4]) if (mouseButtons & bit) self.events.push([UP, bit]);
      mouseButtons = 0;
      return;
    }
    buttons(e);
  }

  // ---- what the program calls ------------------------------------------------------

  self.attach = function (canvas) {
    self.canvas = canvas;
    // The screen as the program drew it, 640 x 480; the canvas shows it.
    frame = document.createElement("canvas");
    frame.width = W;
    frame.height = H;
    frameCtx = frame.getContext("2d", { alpha: false });
    self.frame = frame;
    ctx = canvas.getContext("2d", { alpha: false });
    image = frameCtx.createImageData(W, H);
    pixels32 = new Uint32Array(image.data.buffer);
    window.addEventListener("resize", fit);
    document.addEventListener("fullscreenchange", fit);
    for (const type of ["pointerdown", "pointermove", "pointerup", "pointercancel"])
      canvas.addEventListener(type, pointer);
    // A button pressed on the canvas is followed wherever it goes.
    canvas.addEventListener("pointerdown", (e) => canvas.setPointerCapture(e.pointerId));
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
    window.addEventListener("keydown", keyDown);
    window.addEventListener("keyup", keyUp);
    // The keyboard's text goes to a text box out of sight that keeps the focus.
    self.textBox = document.createElement("textarea");
    self.textBox.setAttribute("aria-hidden", "true");
    self.textBox.autocomplete = "off";
    self.textBox.style.cssText = "position:fixed;left:-1000px;top:0;width:10px;height:10px;opacity:0";
    document.body.appendChild(self.textBox);
    self.textBox.addEventListener("input", textInput);
    const refocus = () => self.textBox.focus({ preventScroll: true });
    // Not for a finger: the text box's focus would bring up the on-screen keyboard.
    canvas.addEventListener("pointerdown", (e) => { if (e.pointerType !== "touch") refocus(); });
    window.addEventListener("focus", refocus);
    refocus();
    fit();
  };

  self.open = function () {
    if (!self.canvas) return false;
    self.canvas.classList.remove("text");
    return true;
  };

  self.textMode = function () {
    frameCtx.fillStyle = "#000";
    frameCtx.fillRect(0, 0, W, H);
    draw();
    self.canvas.classList.add("text");
  };

  self.present = function (indices, lut) {
    for (let i = 0; i < W * H; ++i) pixels32[i] = lut[indices[i] & 15];
    frameCtx.putImageData(image, 0, 0);
    draw();
    self.frames = (self.frames || 0) + 1;
    // From the start of the page's navigation to its first picture.
    if (self.frames === 1) self.firstFrameMs = performance.now();
  };

  self.ended = function (code) {
    self.tone(0);
    self.exitCode = code;
    if (self.onEnded) self.onEnded(code);
  };

  // ---- the page's own controls: sound, full screen -------------------------------

  const MUTE_KEY = "trazas-muted";

  function storedMute() {
    try { return localStorage.getItem(MUTE_KEY) === "1"; } catch (e) { return false; }
  }

  // The buttons' labels in the page's language.
  function labels() {
    if (self.muteButton) {
      self.muteButton.textContent = TrazasLang.text(self.muted ? "unmute" : "mute");
      self.muteButton.setAttribute("aria-pressed", self.muted ? "true" : "false");
    }
    if (self.fullscreenButton)
      self.fullscreenButton.textContent = TrazasLang.text(document.fullscreenElement ? "leaveFullscreen" : "fullscreen");
  }

  self.setMuted = function (muted) {
    self.muted = !!muted;
    try { localStorage.setItem(MUTE_KEY, self.muted ? "1" : "0"); } catch (e) { /* private mode */ }
    labels();
    self.tone(toneHz);
  };

  // The screen's box in full screen; Esc then goes to the program (where
  // the browser lets a page keep it), holding it leaves full screen.
  self.toggleFullscreen = function () {
    const box = self.canvas.parentElement;
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    if (!box.requestFullscreen) return;
    box.requestFullscreen({ navigationUI: "hide" }).then(() => {
      if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(["Escape"]).catch(() => {});
    }).catch(() => {});
  };

  self.controls = function (muteButton, fullscreenButton) {
    self.muteButton = muteButton;
    self.fullscreenButton = fullscreenButton;
    self.language(labels);
    muteButton.addEventListener("click", () => self.setMuted(!self.muted));
    self.setMuted(storedMute());
    if (!document.fullscreenEnabled) fullscreenButton.hidden = true;
    fullscreenButton.addEventListener("click", self.toggleFullscreen);
    document.addEventListener("fullscreenchange", () => {
      labels();
      if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
    });
    // The buttons keep no focus: the keys are the program's.
    for (const b of [muteButton, fullscreenButton])
      b.addEventListener("pointerup", () => self.textBox.focus({ preventScroll: true }));
  };

  // ---- the program's score, for the end screen -----------------------------------

  // A scored activity's result as the program reports it (right, wrong, a
  // mark out of ten, passed or failed), kept for the page's end screen and
  // as the program's last score in this browser.
  self.result = function (r) {
    self.lastResult = r;
    try {
      localStorage.setItem("trazas-score-" + r.program, JSON.stringify({ ...r, when: new Date().toISOString() }));
    } catch (e) { /* private mode */ }
  };

  function plural(n, one, many) { return TrazasLang.text(n === 1 ? one : many, { n: String(n) }); }

  // The line the end screen shows: this run's result, else the last one
  // stored for `program`; empty for a program that has no score.
  self.scoreText = function (program) {
    let r = self.lastResult, earlier = false;
    if (!r) {
      try { r = JSON.parse(localStorage.getItem("trazas-score-" + program) || "null"); } catch (e) { r = null; }
      earlier = !!r;
    }
    if (!r) return "";
    // Numbers and dates as the page's language writes them (4,3 in
    // Spanish, 4.3 in English).
    const locale = TrazasLang.code === "en" ? "en-GB" : TrazasLang.code + "-ES";
    const mark = r.mark.toLocaleString(locale, { minimumFractionDigits: 1, maximumFractionDigits: 1 });
    const verdict = r.verdict === "passed" || r.verdict === "failed" ? " (" + TrazasLang.text(r.verdict) + ")" : "";
    const when = earlier && r.when ? " (" + new Date(r.when).toLocaleDateString(locale) + ")" : "";
    return TrazasLang.text("scoreLine", {
      when: when, activity: TrazasLang.t(r.activity), right: plural(r.right, "rightOne", "rightMany"),
      wrong: plural(r.wrong, "wrongOne", "wrongMany"), mark: mark, verdict: verdict,
    });
  };

  // ---- loading the program ------------------------------------------------------------

  // Opened from a folder (file://) the browser will not load the program's
  // WebAssembly: the page says what to do instead of staying black.
  self.fileNotice = function (where) {
    const t = TrazasLang.text;
    where.hidden = false;
    where.innerHTML = "<h2>" + t("fileTitle") + "</h2><p>" + t("fileWhy") + "</p><ul><li>" + t("fileFolder") +
                      "</li><li>" + t("fileServer") + "</li></ul>";
  };

  // The page's language chosen and its catalogue read (web/trazas-lang.js),
  // once; `then` runs after that (at once when it is done).
  let languageAsked = false, languageDone = false;
  const afterLanguage = [];
  self.language = function (then) {
    if (then) afterLanguage.push(then);
    if (!languageAsked) {
      languageAsked = true;
      TrazasLang.use(TrazasLang.choose(), () => {
        languageDone = true;
        while (afterLanguage.length) afterLanguage.shift()();
      });
    } else if (languageDone) {
      while (afterLanguage.length) afterLanguage.shift()();
    }
  };

  self.load = function (src) {
    self.language(() => {
      if (location.protocol === "file:") {
        self.canvas.hidden = true;
        self.fileNotice(document.getElementById("notice"));
        return;
      }
      registerOffline();
      const script = document.createElement("script");
      script.src = src;
      document.body.appendChild(script);
    });
  };

  // The service worker keeps every page's files, for use with no network.
  function registerOffline() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("offline use unavailable: " + e));
  }
  self.registerOffline = registerOffline;

  return self;
})();
