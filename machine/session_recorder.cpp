// Recording a live session as an input script.

#include "machine/session_recorder.h"

#include <algorithm>

#include "machine/i18n.h"
#include "machine/script.h"

namespace machine::detail {

namespace {

const char* ButtonName(int bit) { return bit == 1 ? "left" : bit == 2 ? "right" : "middle"; }

}  // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::Open(const std::string& path, const std::string& program,
                                                       std::int64_t nowMs, std::string* error) {
  std::string why;
  std::unique_ptr<OutputFile> out = OutputFile::Create(path, &why);
  std::FILE* f = out ? out->Stream() : nullptr;
  if (!f) {
    if (error)
      *error = D_("cannot write the session script ") + QuotedWord(path) + ": " +
               (why.empty() ? D_("cannot open it") : why);
    return nullptr;
  }
  std::unique_ptr<SessionRecorder> r(new SessionRecorder(std::move(out), nowMs));
  r->ok_ = std::fprintf(f,
                        "# A session of %s, recorded with real timings; replay it with\n"
                        "#   TRAZAS_SCRIPT=%s %s\n",
                        program.c_str(), path.c_str(), program.c_str()) > 0;
  std::fflush(f);
  return r;
}

// file_ is borrowed from out_ and read through it here, which works because out_ is declared, and
// so initialised, before file_.
SessionRecorder::SessionRecorder(std::unique_ptr<OutputFile> out, std::int64_t nowMs)
    : out_(std::move(out)), file_(out_->Stream()), lastMs_(nowMs) {}

SessionRecorder::~SessionRecorder() = default;

const std::string& SessionRecorder::Path() const { return out_->Path(); }

void SessionRecorder::Write(const std::string& step, std::int64_t atMs) {
  // Finish clears file_, so a step that arrives later is dropped instead of reaching a finished
  // script.
  if (!file_) return;
  std::string text;
  // Times become gaps: with lastMs_ at 1000, a step at 1250 is preceded by `wait 250`. A step
  // stamped earlier than lastMs_ gets no wait, and the max below keeps the clock from running
  // back.
  if (atMs > lastMs_) text += "wait " + std::to_string(atMs - lastMs_) + "\n";
  lastMs_ = std::max(lastMs_, atMs);
  text += step + "\n";
  // Once one write fails ok_ stays false and no further step is written; Finish then discards the
  // file.
  ok_ = ok_ && std::fputs(text.c_str(), file_) >= 0 && std::fflush(file_) == 0;
}

void SessionRecorder::FlushMove() {
  if (!move_) return;
  Write("move " + std::to_string(move_->x) + " " + std::to_string(move_->y), move_->ms);
  moveWrittenMs_ = move_->ms;
  move_.reset();
}

void SessionRecorder::FlushPress() {
  if (!press_) return;
  // The held move came before the press, so it must be written first or the button would go down
  // at the old position.
  FlushMove();
  Write(std::string("down ") + ButtonName(press_->bit), press_->ms);
  press_.reset();
}

void SessionRecorder::FlushText() {
  if (text_.empty()) return;
  Write("type " + text_, textMs_);
  text_.clear();
}

void SessionRecorder::FlushAll() {
  FlushText();
  FlushPress();
  FlushMove();
}

void SessionRecorder::Moved(int x, int y, std::int64_t nowMs) {
  if (x == x_ && y == y_) return;
  x_ = x;
  y_ = y;
  FlushText();
  FlushPress();  // the button went down and the mouse moved: a drag
  // With a move written at 100, positions at 110 and 115 only replace move_; one at 125 is 25 ms
  // on, so the position of 115 is written and that of 125 is held.
  if (move_ && nowMs - moveWrittenMs_ >= kMoveMs) FlushMove();
  move_ = Move{x, y, nowMs};
}

void SessionRecorder::Button(int bit, bool down, std::int64_t nowMs) {
  FlushText();
  // Moved flushes a held press, so one still here has seen no motion since. Only a release of the
  // same button within kClickMs makes a click; a slower one goes out as a down and an up.
  if (press_ && !down && press_->bit == bit && nowMs - press_->ms <= kClickMs) {
    // Down and up at one place: a click, which brings the pointer there itself.
    if (move_ && move_->x == press_->x && move_->y == press_->y) move_.reset();
    FlushMove();
    Write("click " + std::to_string(press_->x) + " " + std::to_string(press_->y) + " " + ButtonName(bit),
          press_->ms);
    press_.reset();
    return;
  }
  FlushPress();
  if (down) {
    press_ = Press{x_, y_, bit, nowMs};  // the move to it is held back with it
    return;
  }
  FlushMove();
  Write(std::string("up ") + ButtonName(bit), nowMs);
}

void SessionRecorder::Key(KeyStroke k, std::uint8_t shiftFlags, std::int64_t nowMs) {
  FlushPress();
  FlushMove();
  if (!text_.empty() && nowMs - textLastMs_ >= kTypeGapMs) FlushText();
  for (const std::uint8_t bit : {kLeftShift, kRightShift}) {
    if ((shiftFlags & bit) == (shift_ & bit)) continue;
    // Text typed under the old Shift state has to precede the change.
    FlushText();
    Write(std::string("shift ") + (bit == kLeftShift ? "left" : "right") +
              ((shiftFlags & bit) ? " on" : " off"),
          nowMs);
  }
  shift_ = shiftFlags & (kLeftShift | kRightShift);
  const std::string name = KeyNameOf(k);
  // A character (a blank too, unless it would lead the text) joins the text being typed.
  if (k.ch >= 32 && (k.ch != 32 || !text_.empty())) {
    if (text_.empty()) textMs_ = nowMs;
    // A type step takes its characters literally, so the name SPC goes in as a real blank.
    text_ += name == "SPC" ? std::string(" ") : name;
    textLastMs_ = nowMs;
    return;
  }
  FlushText();
  if (name.empty()) {
    // Written as a script comment, the stroke leaves a trace that replay ignores.
    Write("# (a key stroke no script step names: character " + std::to_string(k.ch) + ", scan code " +
              std::to_string(k.scan) + ")",
          nowMs);
    return;
  }
  Write("key " + name, nowMs);
}

void SessionRecorder::Closed(std::int64_t nowMs) {
  FlushAll();
  Write("close", nowMs);
}

bool SessionRecorder::Finish(std::int64_t nowMs) {
  if (!file_) return ok_;
  FlushAll();
  if (ok_)
    ok_ = std::fprintf(file_, "# the session ended %lld ms after it started\n",
                       static_cast<long long>(nowMs)) > 0;
  // The stream belongs to out_, which now commits or discards it. With the pointer cleared, later
  // writes do nothing and a second Finish just returns the result.
  file_ = nullptr;
  // Only a whole script takes the name asked for.
  if (ok_) ok_ = out_->Commit(nullptr);
  else out_->Discard();
  return ok_;
}

}  // namespace machine::detail
