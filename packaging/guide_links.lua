-- pandoc filter for the guides as web pages: every relative link and picture
-- of a Markdown file of the repository is rewritten for the page made from it.
-- The page lies in the documents' tree as installed (share/doc/trazas: the
-- README, LICENSE and docs/ as in the repository, the pages in html/), so a
-- picture or a document keeps its place (docs/planecut/menu.png is reached
-- from html/planecut/ as ../../docs/planecut/menu.png), and a link to a
-- guide (docs/NAME/README.md) or to the README leads to its page
-- (html/NAME/index.html, html/index.html). A paragraph that is only a link to
-- another Markdown file beside the guide (its answer key, clave.md) is replaced
-- by that file's text, its headings two levels down, so that the page holds
-- the key itself.
--   metadata: source_root the repository's folder (where source_dir is found)
--             source_dir  the Markdown file's folder in the repository ("" or "docs/planecut")
--             page_dir    the page's folder in the documents' tree ("html" or "html/planecut")
--             pages       the pages' folder ("html"; the web site's "guides")

local function split(path)
  local parts = {}
  for part in path:gmatch("[^/]+") do
    if part == ".." then
      if #parts > 0 and parts[#parts] ~= ".." then table.remove(parts) else table.insert(parts, "..") end
    elseif part ~= "." then
      table.insert(parts, part)
    end
  end
  return parts
end

local function relative(from_dir, to_path)
  local from, to = split(from_dir), split(to_path)
  local common = 0
  while common < #from and common < #to - 1 and from[common + 1] == to[common + 1] do common = common + 1 end
  local out = {}
  for _ = common + 1, #from do table.insert(out, "..") end
  for i = common + 1, #to do table.insert(out, to[i]) end
  return table.concat(out, "/")
end

local source_root, source_dir, page_dir, pages = "", "", "html", "html"

-- The Markdown file a paragraph links to and nothing else, beside the guide;
-- nil for any other paragraph.
local function embedded_file(el)
  if #el.content ~= 1 or el.content[1].t ~= "Link" then return nil end
  local target = el.content[1].target
  if target:match("^%a[%w+.-]*:") or target:match("^[#/]") or target:match("/") then return nil end
  if not target:match("%.md$") or target == "README.md" then return nil end
  return source_root .. "/" .. (source_dir ~= "" and source_dir .. "/" or "") .. target
end

local function embed(el)
  local path = embedded_file(el)
  if not path then return nil end
  local f = io.open(path, "r")
  if not f then error("guide_links.lua: cannot read " .. path) end
  local text = f:read("a")
  f:close()
  local blocks = pandoc.read(text, "gfm").blocks
  for _, b in ipairs(blocks) do
    if b.t == "Header" then b.level = math.min(b.level + 2, 6) end
  end
  return blocks
end

local function rewrite(target)
  if target:match("^%a[%w+.-]*:") or target:match("^#") or target:match("^/") then return target end
  local path, anchor = target:match("^([^#]*)(#?.*)$")
  local parts = split((source_dir ~= "" and source_dir .. "/" or "") .. path)
  local joined = table.concat(parts, "/")
  local guide = joined:match("^docs/([^/]+)/README%.md$")
  if guide then
    joined = pages .. "/" .. guide .. "/index.html"
  elseif joined == "README.md" then
    joined = pages .. "/index.html"
  end
  return relative(page_dir, joined) .. anchor
end

return {
  {
    Meta = function(meta)
      if meta.source_root then source_root = pandoc.utils.stringify(meta.source_root) end
      if meta.source_dir then source_dir = pandoc.utils.stringify(meta.source_dir) end
      if meta.page_dir then page_dir = pandoc.utils.stringify(meta.page_dir) end
      if meta.pages then pages = pandoc.utils.stringify(meta.pages) end
    end,
  },
  {
    Para = embed,
    Plain = embed,
  },
  {
    Link = function(el)
      el.target = rewrite(el.target)
      return el
    end,
    Image = function(el)
      el.src = rewrite(el.src)
      return el
    end,
  },
}
