// The page as a SCORM 1.2 SCO: when a learning platform (Moodle and the like)
// launched it, the platform's API object is found as the SCORM 1.2 run-time
// says (the `API` object of this window or of one of its parents, else of
// the opener and its parents), the session is opened, the result of a scored
// activity is sent when the program reports it (score, status, session
// time, then a commit) and the session is finished when the program ends or
// the page goes away. Without a platform the page runs as always.
"use strict";

const TrazasScorm = (() => {
  // A window's API, or one of its parents' (at most a few levels up).
  function apiAbove(win) {
    for (let depth = 0; win && depth < 8; ++depth) {
      try {
        if (win.API && typeof win.API.LMSInitialize === "function") return win.API;
      } catch (e) {
        return null;  // a parent of another origin: no API can be reached there
      }
      if (!win.parent || win.parent === win) break;
      win = win.parent;
    }
    return null;
  }

  function findApi() {
    const own = apiAbove(window);
    if (own) return own;
    try {
      return window.opener ? apiAbove(window.opener) : null;
    } catch (e) {
      return null;
    }
  }

  // SCORM 1.2's CMITimeSpan: HHHH:MM:SS.SS.
  function timeSpan(ms) {
    const total = Math.max(0, Math.round(ms / 10)) / 100;
    const h = Math.floor(total / 3600), m = Math.floor((total % 3600) / 60), s = total % 60;
    const pad = (n, w) => String(n).padStart(w, "0");
    return pad(h, 4) + ":" + pad(m, 2) + ":" + s.toFixed(2).padStart(5, "0");
  }

  const api = findApi();
  const startedAt = Date.now();
  let open = false;
  if (api) {
    const answer = api.LMSInitialize("");
    open = answer === true || answer === "true";
  }

  function set(element, value) {
    if (open) api.LMSSetValue(element, String(value));
  }

  const self = {
    // True when a platform's API answered LMSInitialize.
    connected: () => open,
    // The student's name as the platform gives it ("Pérez, Ana"), or "".
    studentName() {
      if (!open) return "";
      const name = api.LMSGetValue("cmi.core.student_name");
      return typeof name === "string" ? name : "";
    },
    // A scored activity's result, from the program: {program, activity,
    // right, wrong, mark (0..10), verdict ("passed", "failed", "none"),
    // seconds}. The score goes as a percentage (raw 0..100, min 0, max 100),
    // the scale learning platforms grade on by default.
    report(result) {
      self.last = result;
      if (!open) return;
      set("cmi.core.score.min", 0);
      set("cmi.core.score.max", 100);
      set("cmi.core.score.raw", Math.round(result.mark * 10));
      set("cmi.core.lesson_status", result.verdict === "none" ? "completed" : result.verdict);
      set("cmi.core.session_time", timeSpan(Date.now() - startedAt));
      api.LMSCommit("");
    },
    // Ends the session (once): the time spent, a commit, LMSFinish.
    finish() {
      if (!open) return;
      set("cmi.core.session_time", timeSpan(Date.now() - startedAt));
      api.LMSCommit("");
      api.LMSFinish("");
      open = false;
    },
    timeSpan,
    last: null,
  };

  // The program's end finishes the session; so does leaving the page.
  if (typeof TrazasWeb !== "undefined" && typeof TrazasWeb.ended === "function") {
    const ended = TrazasWeb.ended.bind(TrazasWeb);
    TrazasWeb.ended = (code) => {
      self.finish();
      ended(code);
    };
  }
  window.addEventListener("pagehide", () => self.finish());
  window.addEventListener("beforeunload", () => self.finish());
  return self;
})();
