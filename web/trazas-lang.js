// The language of the pages and of the programs in them. The choice, first
// that holds:
//   1. ?lang=LL in the page's address (a teacher's link, the index's links);
//   2. the language picked on the index page, kept in this browser;
//   3. the browser's languages in their order of preference
//      (navigator.languages: ca-ES is Catalan, en-GB English);
//   4. Spanish, the language the texts are written in.
// A language other than Spanish has its catalogue, the compiled po/LL.po
// (a standard .mo file) as base64 in locale/LL.js, which the page loads (the
// pages to open from a folder hold all of them). One reader of the .mo format
// serves the page's own texts (web/texts.js) and the program's: the
// program's machine::Translate asks TrazasLang.translation.
"use strict";

var TrazasLang = (function () {
  // Each language's name in itself, in the order the selector shows them.
  const NAMES = { es: "Español", ca: "Català", gl: "Galego", eu: "Euskara", en: "English" };
  const STORE_KEY = "trazas-lang";

  const self = { names: NAMES, code: "es", messages: new Map() };

  // The language a tag names (ca, ca-ES, ca-ES-valencia, en_GB), if it is one of ours.
  function known(tag) {
    const lang = String(tag || "").toLowerCase().split(/[-_]/)[0];
    return Object.prototype.hasOwnProperty.call(NAMES, lang) ? lang : null;
  }
  self.known = known;

  self.fromAddress = () => known(new URLSearchParams(location.search).get("lang"));
  self.stored = () => {
    try { return known(localStorage.getItem(STORE_KEY)); } catch (e) { return null; }
  };
  self.fromBrowser = () => {
    const tags = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language];
    for (const tag of tags) {
      const lang = known(tag);
      if (lang) return lang;
    }
    return null;
  };
  self.choose = () => self.fromAddress() || self.stored() || self.fromBrowser() || "es";

  // A choice made on the index: kept for the next visits.
  self.remember = (lang) => {
    try { localStorage.setItem(STORE_KEY, lang); } catch (e) { /* private mode */ }
  };

  // ---- the catalogue: a .mo file (GNU gettext's binary format) -------------------

  // msgid -> msgstr of a .mo file's bytes. The header (the empty msgid) and
  // untranslated entries are left out; of a plural entry the first form is
  // kept, under its singular msgid.
  function readCatalogue(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const MAGIC = 0x950412de;
    const little = view.getUint32(0, true) === MAGIC;
    if (!little && view.getUint32(0, false) !== MAGIC) throw new Error("not a .mo catalogue");
    const word = (at) => view.getUint32(at, little);
    const count = word(8), originals = word(12), translations = word(16);
    const utf8 = new TextDecoder("utf-8", { fatal: true });
    const string = (table, i) => {
      const length = word(table + 8 * i), offset = word(table + 8 * i + 4);
      if (offset + length > bytes.length) throw new Error("a .mo string past the file's end");
      return utf8.decode(bytes.subarray(offset, offset + length));
    };
    const messages = new Map();
    for (let i = 0; i < count; ++i) {
      const msgid = string(originals, i).split("\0")[0];
      const msgstr = string(translations, i).split("\0")[0];
      if (msgid && msgstr) messages.set(msgid, msgstr);
    }
    return messages;
  }
  self.readCatalogue = readCatalogue;

  function decode(base64) {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // Takes `lang` into use, its catalogue loaded first (locale/LL.js beside
  // the page, unless the page holds it already); then `done`. A catalogue
  // that cannot be loaded leaves the page in Spanish.
  self.use = function (lang, done) {
    lang = known(lang) || "es";
    const finish = () => {
      const base64 = lang === "es" ? null : (window.TrazasCatalogues || {})[lang];
      self.messages = new Map();
      self.code = "es";
      if (base64) {
        try {
          self.messages = readCatalogue(decode(base64));
          self.code = lang;
        } catch (e) {
          console.warn("the " + lang + " catalogue cannot be read: " + e.message);
        }
      } else if (lang !== "es") {
        console.warn("no " + lang + " catalogue: the texts stay in Spanish");
      }
      document.documentElement.lang = self.code;
      if (done) done(self.code);
    };
    if (lang === "es" || (window.TrazasCatalogues || {})[lang]) {
      finish();
      return;
    }
    const script = document.createElement("script");
    script.src = "locale/" + lang + ".js";
    script.onload = finish;
    script.onerror = finish;
    document.head.appendChild(script);
  };

  // ---- lookups ---------------------------------------------------------------------

  // The translation of `msgid` in the language in use, or null (Spanish, or
  // a text the catalogue lacks): what the program's Translate asks.
  self.translation = (msgid) => (self.messages.has(msgid) ? self.messages.get(msgid) : null);
  self.t = (msgid) => (self.messages.has(msgid) ? self.messages.get(msgid) : msgid);

  // The page's text `key` (web/texts.js) in the language in use, with its
  // {name} parts filled from `values`.
  self.text = function (key, values) {
    if (!self.table || self.tableCode !== self.code) {
      self.table = TrazasTexts(self.t);
      self.tableCode = self.code;
    }
    let text = key.split(".").reduce((t, k) => (t == null ? t : t[k]), self.table);
    if (typeof text !== "string") return text;
    for (const [name, value] of Object.entries(values || {})) text = text.split("{" + name + "}").join(value);
    return text;
  };

  // `href` with the language in use in its address (?lang=LL).
  self.link = function (href) {
    const [path, hash] = href.split("#");
    const [file, query] = path.split("?");
    const params = new URLSearchParams(query || "");
    params.set("lang", self.code);
    return file + "?" + params.toString() + (hash !== undefined ? "#" + hash : "");
  };

  // Translates the page: an element with data-text="KEY" takes the text KEY
  // (data-program="NAME" fills {program} with that program's name); one with
  // data-msg holds its Spanish text, which is looked up as a msgid (the
  // programs' names and descriptions); data-list="KEY" is filled with one
  // <li> a text; a link with data-lang-link carries the language.
  self.translatePage = function (root) {
    root = root || document;
    for (const el of root.querySelectorAll("[data-msg]")) {
      if (el.dataset.es === undefined) el.dataset.es = el.textContent;
      el.textContent = self.t(el.dataset.es);
    }
    for (const el of root.querySelectorAll("[data-text]")) {
      const values = {};
      if (el.dataset.program) values.program = self.t(el.dataset.program);
      el.innerHTML = self.text(el.dataset.text, values);
    }
    for (const el of root.querySelectorAll("[data-list]")) {
      el.textContent = "";
      for (const item of self.text(el.dataset.list) || []) {
        const li = document.createElement("li");
        li.textContent = item;
        el.appendChild(li);
      }
    }
    for (const a of root.querySelectorAll("a[data-lang-link]")) {
      if (a.dataset.href === undefined) a.dataset.href = a.getAttribute("href");
      a.setAttribute("href", self.link(a.dataset.href));
    }
    const title = document.querySelector("title[data-text], title[data-msg]");
    if (title) document.title = title.textContent;
  };

  return self;
})();
