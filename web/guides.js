// node guides.js DOCS SITE FOLDER PROGRAM...: each program's guide
// (DOCS/PROGRAM/README.md, in Spanish) as a web page, guides/PROGRAM/
// index.html, with the pictures it shows beside it, in both the SITE and the FOLDER.
// Links to another guide lead to that guide's page.
"use strict";

const fs = require("fs");
const path = require("path");
const { marked } = require("marked");

const [docs, site, folder, ...programs] = process.argv.slice(2);

const STYLE = `body { max-width: 52em; margin: 0 auto; padding: 12px 20px; font-family: sans-serif;
  line-height: 1.45; color: #1c1c1c; background: #fafafa; }
img { max-width: 100%; image-rendering: pixelated; }
table { border-collapse: collapse; } td, th { border: 1px solid #ccc; padding: 4px 6px; vertical-align: top; }
code { background: #eee; padding: 0 3px; } nav a { margin-right: 12px; }`;

function escapeHtml(s) {
  return s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
}

function page(program, markdown) {
  const title = (/^#\s+(.*)$/m.exec(markdown) || [null, program])[1].replace(/[*`]/g, "");
  let body = marked.parse(markdown);
  // Links between guides: ../OTHER/README.md to ../OTHER/index.html; a link
  // to a guide this build has no page for, and links out of docs/, to text.
  body = body.replace(/<a href="([^"]*)">([\s\S]*?)<\/a>/g, (whole, href, text) => {
    if (/^(https?:|mailto:|#)/.test(href)) return whole;
    const m = /^(?:\.\.\/([a-z]+)\/)?README\.md(#.*)?$/.exec(href);
    if (m && (!m[1] || programs.includes(m[1]))) return `<a href="${m[1] ? "../" + m[1] + "/" : ""}index.html${m[2] || ""}">${text}</a>`;
    if (/^[^/]+\.(png|gif)$/.test(href)) return whole;
    return text;
  });
  return `<!DOCTYPE html>
<html lang="es">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escapeHtml(title)} — Trazas</title>
<link rel="icon" href="data:,">
<style>${STYLE}</style>
</head>
<body>
<nav><a href="../../index.html">Trazas</a><a href="../../${program}.html">Abrir el programa</a></nav>
${body}</body>
</html>
`;
}

for (const program of programs) {
  const dir = path.join(docs, program);
  const readme = path.join(dir, "README.md");
  if (!fs.existsSync(readme)) continue;
  const html = page(program, fs.readFileSync(readme, "utf8"));
  // The pictures the guide shows, by their names in it.
  const pictures = new Set();
  for (const m of html.matchAll(/(?:src|href)="([^"/]+\.(?:png|gif))"/g)) pictures.add(m[1]);
  for (const out of [site, folder]) {
    const guide = path.join(out, "guides", program);
    fs.mkdirSync(guide, { recursive: true });
    fs.writeFileSync(path.join(guide, "index.html"), html);
    for (const p of [...pictures].sort()) {
      const from = path.join(dir, p);
      if (fs.existsSync(from)) fs.copyFileSync(from, path.join(guide, p));
    }
  }
}
