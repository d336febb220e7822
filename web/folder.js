// node folder.js SINGLE FOLDER RUNTIME PROGRAM...: each program as one page
// to open by double-click (file://): SINGLE/PROGRAM.html with the style, the
// page runtime (RUNTIME, with trazas.css, texts.js, trazas-lang.js and trazas-scorm.js beside it),
// every language's catalogue (FOLDER/locale/*.js) and SINGLE/PROGRAM.js (the
// program with its WebAssembly and data inside) put into it, written to
// FOLDER/PROGRAM.html.
"use strict";

const fs = require("fs");
const path = require("path");

const [single, folder, runtime, ...programs] = process.argv.slice(2);
const css = fs.readFileSync(path.join(path.dirname(runtime), "trazas.css"), "utf8");
const catalogues = fs.readdirSync(path.join(folder, "locale")).filter((f) => f.endsWith(".js")).sort()
  .map((f) => fs.readFileSync(path.join(folder, "locale", f), "utf8"));

// Text inside a <script> element: "</script" would end it early.
function scriptText(js) {
  return js.replace(/<\/(script)/gi, "<\\/$1");
}

function replaceOnce(text, what, by) {
  const at = text.indexOf(what);
  if (at < 0 || text.indexOf(what, at + 1) >= 0) throw new Error(`folder.js: expected one ${what}`);
  return text.slice(0, at) + by() + text.slice(at + what.length);
}

for (const program of programs) {
  let html = fs.readFileSync(path.join(single, program + ".html"), "utf8");
  const js = fs.readFileSync(path.join(single, program + ".js"), "utf8");
  html = replaceOnce(html, '<link rel="stylesheet" href="trazas.css">', () => `<style>\n${css}</style>`);
  html = replaceOnce(html, '<script src="trazas-web.js"></script>',
                     () => `<script>\n${scriptText(fs.readFileSync(runtime, "utf8"))}</script>`);
  // The pages' texts and their language, with every language's catalogue
  // (FOLDER/locale/*.js): a page from a folder may load nothing else.
  html = replaceOnce(html, '<script src="texts.js"></script>',
                     () => `<script>\n${scriptText(fs.readFileSync(path.join(path.dirname(runtime), "texts.js"), "utf8"))}</script>`);
  html = replaceOnce(html, '<script src="trazas-lang.js"></script>',
                     () => `<script>\n${scriptText(fs.readFileSync(path.join(path.dirname(runtime), "trazas-lang.js"), "utf8"))}</script>\n` +
                           catalogues.map((js) => `<script>\n${scriptText(js)}</script>`).join("\n"));
  // The bridge to a learning platform (trazas-scorm.js, beside the runtime).
  html = replaceOnce(html, '<script src="trazas-scorm.js"></script>',
                     () => `<script>\n${scriptText(fs.readFileSync(path.join(path.dirname(runtime), "trazas-scorm.js"), "utf8"))}</script>`);
  html = replaceOnce(html, `<script>TrazasWeb.load("${program}.js");</script>`,
                     () => `<script>\n${scriptText(js)}</script>`);
  fs.writeFileSync(path.join(folder, program + ".html"), html);
}
