// The page side of a Trazas program in the browser: the canvas the screen is
// drawn into, the page's mouse and keyboard turned into the records the
// program's polls take (machine/backend_web.cpp), the speaker, the pointer.
// Key codes are those of the desktop version: characters in code page 850
// (converted by the program from the Unicode text typed), extended keys as
// their scan codes.
"use strict";

var TrazasWeb = (function () {
  const W = 640, H = 480;
  const MOVE = 1, DOWN = 2, UP = 3, EXTENDED = 4, CHAR = 5, TEXT = 6, SHIFT = 7;

  const self = {
    events: [],
    canvas: null,
    ended: null,
    audio: { created: false, started: false, tones: 0 },
  };

  let ctx = null, image = null, pixels32 = null, scale = 1;
  let pointerShape = "", pointerShown = false, cursorScale = 0;
  let leftShift = false, rightShift = false, lastFlags = -1;
  let audioCtx = null, oscillator = null, gain = null, toneHz = 0;

  // ---- the canvas, whole-number scales that fit the page ------------------------

  function fit() {
    const box = self.canvas.parentElement;
    const w = box.clientWidth, h = box.clientHeight;
    const whole = Math.floor(Math.min(w / W, h / H));
    scale = whole >= 1 ? whole : Math.min(w / W, h / H);
    self.canvas.style.width = Math.round(W * scale) + "px";
    self.canvas.style.height = Math.round(H * scale) + "px";
    if (pointerShown) setCursor();
  }

  function screenPoint(e) {
    const r = self.canvas.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * W / r.width);
    const y = Math.floor((e.clientY - r.top) * H / r.height);
    return [Math.max(0, Math.min(W - 1, x)), Math.max(0, Math.min(H - 1, y))];
  }

  // ---- the pointer as a CSS cursor made from the driver's shape -----------------

  function setCursor() {
    const s = Math.max(1, Math.round(scale));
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
    gain.gain.setValueAtTime(hz ? 0.08 : 0, audioCtx.currentTime);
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

  // ---- mouse --------------------------------------------------------------------------

  const BUTTON_BIT = { 0: 1, 1: 4, 2: 2 };

  function mouse(e) {
    const [x, y] = screenPoint(e);
    self.events.push([MOVE, x, y]);
    const bit = BUTTON_BIT[e.button];
    if (e.type === "mousedown" && bit) {
      wakeAudio();
      self.events.push([DOWN, bit]);
      e.preventDefault();
    } else if (e.type === "mouseup" && bit) {
      self.events.push([UP, bit]);
    }
  }

  // ---- what the program calls ------------------------------------------------------

  self.attach = function (canvas) {
    self.canvas = canvas;
    ctx = canvas.getContext("2d", { alpha: false });
    image = ctx.createImageData(W, H);
    pixels32 = new Uint32Array(image.data.buffer);
    window.addEventListener("resize", fit);
    canvas.addEventListener("mousemove", mouse);
    canvas.addEventListener("mousedown", mouse);
    window.addEventListener("mouseup", mouse);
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
    canvas.addEventListener("mousedown", refocus);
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
    ctx.fillStyle = "#000";
    ctx.fillRect(0, 0, W, H);
    self.canvas.classList.add("text");
  };

  self.present = function (indices, lut) {
    for (let i = 0; i < W * H; ++i) pixels32[i] = lut[indices[i] & 15];
    ctx.putImageData(image, 0, 0);
    self.frames = (self.frames || 0) + 1;
  };

  self.ended = function (code) {
    self.tone(0);
    self.exitCode = code;
    if (self.onEnded) self.onEnded(code);
  };

  return self;
})();
