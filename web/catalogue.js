// node catalogue.js MO LANG OUT: a compiled catalogue (po/LANG.po made into
// a .mo file by msgfmt) as a script the pages load, OUT (locale/LANG.js):
// the file's bytes in base64 under TrazasCatalogues[LANG], read by
// web/trazas-lang.js. A script, not the .mo itself, so that a page opened
// from a folder (file://), which may not fetch a file, loads it too.
"use strict";

const fs = require("fs");
const path = require("path");

const [mo, lang, out] = process.argv.slice(2);
if (!/^[a-z]{2,3}$/.test(lang || "")) {
  console.error("catalogue.js: a language code (ca, gl, ...) expected, not " + JSON.stringify(lang));
  process.exit(2);
}
const base64 = fs.readFileSync(mo).toString("base64");
fs.mkdirSync(path.dirname(out), { recursive: true });
fs.writeFileSync(out, `(self.TrazasCatalogues = self.TrazasCatalogues || {}).${lang} =\n  "${base64}";\n`);
