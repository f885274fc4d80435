/*
 * Plays one scene frame by frame without a visible window, and can log a trace, print watched
 * values and save a picture. runCommandLine() parses the arguments and hands over to runAll(),
 * which calls begin(), then step() for each frame, then finish(). begin() makes its checks in an
 * order that stops a bad run before the scene loads. The exit code is 0 for success or help, 1 for
 * a failed run and 2 for bad arguments.
 */
#include "app/runner/HeadlessRun.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <ostream>

#include "engine/core/ClassWideState.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsService.h"

namespace app {
namespace {

// Folds only the letters A to Z; other bytes must match exactly.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "(none registered)" : out;
}

}  // namespace

HeadlessRun::HeadlessRun(RunnerOptions options, EngineSetup setup, std::ostream& out)
    : options_(std::move(options)), setup_(std::move(setup)), out_(out) {}

// The log sink captures `this` and reads the engine and the trace stream, so it goes first. The
// engine follows while the window passed to its set-up still exists, since members are destroyed
// only after this body.
HeadlessRun::~HeadlessRun() {
  if (traceSink_ >= 0) engine::Log::removeSink(traceSink_);
  engine_.reset();
}

// The window, if one is wanted, must be open already, because the set-up is handed its pointer
// here.
void HeadlessRun::createEngine() {
  // Each run starts from the class-wide state a fresh process has.
  engine::ClassWideState::resetAll();
  engine::EngineConfig config;
  config.seed = options_.seed;
  config.dataDir = options_.dataDir;
  engine_ = std::make_unique<engine::Engine>(config);
  // Set before the platform's set-up, which may already ask for the date (the ad layer does).
  if (options_.clock) engine::WallClock::of(*engine_).set(*options_.clock);
  if (setup_) setup_(*engine_, window_.get());
}

std::vector<std::string> HeadlessRun::sceneNames() {
  // Help asks for the names without begin(), so the engine may have to be made here.
  if (!engine_) createEngine();
  std::vector<std::string> names;
  for (const engine::SceneEntry& s : engine_->scenes().entries()) names.push_back(s.name);
  return names;
}

bool HeadlessRun::begin() {
  if (!options_.traceFile.empty()) {
    trace_.open(options_.traceFile);
    if (!trace_) {
      engine::Log::error("Cannot write the trace file \"{}\"", options_.traceFile);
      return false;
    }
    // Installed before the engine exists, so that lines logged during set-up are traced too; until
    // then they carry frame 0 and time 0.
    traceSink_ = engine::Log::addSink([this](const engine::LogLine& line) {
      const long long frame = engine_ ? engine_->time().frameCount : 0;
      const double t = engine_ ? engine_->time().time : 0.0;
      trace_ << fmt::format("{} {:.4f} {} {}\n", frame, t, engine::logLevelName(line.level), line.text);
      // Flushing each line keeps the trace complete up to the last message if the run ends
      // abruptly.
      trace_.flush();
    });
  }
  for (const std::string& w : options_.watches) {
    auto parsed = Watch::parse(w);
    if (!parsed) return false;
    watches_.push_back(std::move(*parsed));
  }
  if (!options_.inputFile.empty()) {
    input_ = ScriptedInput::load(options_.inputFile);
    if (!input_) return false;
  }

  if (!options_.screenshotFile.empty()) {
    // Checked before the window and the engine are made, so a bad path costs no set-up.
    if (!checkScreenshot()) return false;
    window_ = engine::Window::open(
        {.width = options_.windowWidth, .height = options_.windowHeight, .offscreen = true});
    if (!window_) return false;  // the reason is logged
  }

  createEngine();
  // A runner on the folder of a running game stays out of it, as a second game does.
  if (auto* settings = engine_->system<engine::SettingsService>(); settings && settings->folderInUse()) {
    engine::Log::error("--data-dir {}: the game is already running there; not running", options_.dataDir);
    return false;
  }
  if (window_) {
    engine_->input().setScreenSize(window_->width(), window_->height());
    renderer_ = engine_->system<engine::RenderSystem>();
    if (!renderer_) {
      engine::Log::error("--screenshot: this run has no renderer to draw with");
      return false;
    }
    // Only the kept frame is drawn: drawing changes nothing else in a frame.
    if (!options_.drawEveryFrame) renderer_->setDrawing(false);
  }
  // The scene is checked before the settings are stored, so a mistyped scene name leaves the store
  // unwritten.
  if (!checkScene()) return false;
  if (!storeSettings()) return false;
  if (!engine_->scenes().loadNow(options_.scene)) return false;
  return true;
}

bool HeadlessRun::checkScene() {
  if (engine_->scenes().has(options_.scene)) return true;
  const std::vector<std::string> names = sceneNames();
  for (const std::string& name : names) {
    // The exact name has already failed, so a match here differs only in case, as "mainmenu" does
    // from "MainMenu".
    if (sameIgnoringCase(name, options_.scene)) {
      engine::Log::error("There is no scene \"{}\"; did you mean \"{}\"? Scene names are case-sensitive: {}",
                         options_.scene, name, joined(names));
      return false;
    }
  }
  engine::Log::error("There is no scene \"{}\"; the scenes are: {}", options_.scene, joined(names));
  return false;
}

bool HeadlessRun::checkScreenshot() {
  // Found out now, not after a run of minutes: the folder can be made and the file written.
  namespace fs = std::filesystem;
  const fs::path file(options_.screenshotFile);
  std::error_code ec;
  // With an error code passed, status() does not throw, and a missing file simply counts as not
  // existing.
  const fs::file_status status = fs::status(file, ec);
  const bool existed = fs::exists(status);
  if (existed && !fs::is_regular_file(status)) {
    engine::Log::error("--screenshot: \"{}\" is {}, not a file a picture can be written to", file.string(),
                       fs::is_directory(status) ? "a folder" : "a device or another special file");
    return false;
  }
  // A bare file name has no parent path and needs no folder.
  if (file.has_parent_path() && !fs::exists(file.parent_path(), ec)) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      engine::Log::error("--screenshot: the folder \"{}\" cannot be made: {}", file.parent_path().string(),
                         ec.message());
      return false;
    }
  }
  bool writable = false;
  {
    // Append mode creates a missing file but leaves the contents of an existing one untouched.
    std::ofstream probe(file, std::ios::app | std::ios::binary);
    writable = static_cast<bool>(probe);
  }
  // Removes the empty file the probe made, so a run that later fails leaves none behind. A folder
  // made above stays.
  if (!existed) fs::remove(file, ec);
  if (!writable) {
    engine::Log::error("--screenshot: \"{}\" cannot be written", file.string());
    return false;
  }
  return true;
}

// Each value takes the first type that fits its whole text: integer, then float, then string. "3"
// is stored as an integer; "3.5" stops the integer parse at the point and becomes a float; "3.5x"
// stays a string. "3000000000" is too large for 32 bits and so becomes a float.
bool HeadlessRun::storeSettings() {
  if (options_.settings.empty()) return true;
  auto* service = engine_->system<engine::SettingsService>();
  if (!service) {
    engine::Log::error("--set: this run has no settings store");
    return false;
  }
  engine::SettingsStore& store = service->store();
  for (const auto& [key, value] : options_.settings) {
    std::int32_t whole = 0;
    float number = 0.0f;
    const char* end = value.data() + value.size();
    if (auto r = std::from_chars(value.data(), end, whole); r.ec == std::errc() && r.ptr == end)
      store.setInt(key, whole);
    else if (auto f = std::from_chars(value.data(), end, number); f.ec == std::errc() && f.ptr == end)
      store.setFloat(key, number);
    else
      store.setString(key, value);
  }
  return true;
}

void HeadlessRun::step() {
  // Scripted events are timed on the run's own clock, so a paused game can be unpaused.
  if (input_) input_->apply(engine_->input(), engine_->time().unscaledTime, &engine::WallClock::of(*engine_));
  // framesRun_ counts finished frames, so for a picture at frame 10 this is true when it stands at
  // 9. Drawing must be switched on before frame() runs, as the capture reads what that frame drew.
  const bool keep = renderer_ && framesRun_ + 1 == options_.screenshotAt();
  if (renderer_ && !options_.drawEveryFrame) renderer_->setDrawing(keep);
  engine_->frame(static_cast<float>(options_.dt));
  ++framesRun_;
  // The frame just drawn, interface and immediate-mode drawing included, is still on screen.
  if (keep) screenshotTaken_ = renderer_->capture(options_.screenshotFile);
  // Watches are read after the frame, so they show the values it left behind.
  writeWatches();
}

void HeadlessRun::writeWatches() {
  if (watches_.empty()) return;
  const double now = engine_->time().unscaledTime;
  if (options_.watchEvery > 0.0) {
    // The small tolerance lets a frame count as due when summed frame times land a hair below the
    // mark.
    if (now + 1e-9 < nextWatchAt_) return;
    // The next mark moves by the interval and not from the current time, so lateness does not add
    // up: with 0.5, a mark of 1.0 met at 1.2 moves to 1.5, not 1.7.
    nextWatchAt_ += options_.watchEvery;
  }
  for (const Watch& w : watches_) {
    out_ << fmt::format("{} {:.4f} {} = {}\n", engine_->time().frameCount, engine_->time().time, w.text,
                        w.read(engine_->world()));
  }
}

// A missing picture or an unwritable trace fails the run even though its frames were played.
bool HeadlessRun::finish() {
  bool ok = true;
  if (renderer_ && !screenshotTaken_) {
    if (framesRun_ < options_.screenshotAt())
      engine::Log::error(
          "--screenshot: the scene quit after frame {}, before frame {}; no picture was written", framesRun_,
          options_.screenshotAt());
    ok = false;  // else the capture logged why it failed
  }
  if (trace_.is_open()) {
    trace_.flush();
    // The sink does not check its writes, so a failure such as a full disk shows up here in the
    // stream's state.
    if (!trace_) {
      engine::Log::error("The trace could not be written to \"{}\"", options_.traceFile);
      ok = false;
    }
  }
  return ok;
}

int HeadlessRun::runAll() {
  if (options_.showHelp) {
    // The help is all that is printed: the set-up's own notices (no data folder, ...) stay out.
    const bool echo = engine::Log::echoesToStderr();
    engine::Log::setEchoToStderr(false);
    const std::vector<std::string> names = sceneNames();
    // Restores the setting found before, not simply on, so a caller that had silenced the log
    // keeps it silent.
    engine::Log::setEchoToStderr(echo);
    out_ << RunnerOptions::usage() << '\n'
         << RunnerOptions::helpText() << "\nScenes: " << joined(names) << '\n';
    return 0;
  }
  if (!begin()) return 1;
  const long long frames = options_.frameCount();
  // A scene that quits early ends the loop without an error; finish() objects only if the picture
  // was still to come.
  for (long long i = 0; i < frames && !engine_->quitRequested(); ++i) step();
  out_.flush();
  return finish() ? 0 : 1;
}

int runCommandLine(const std::vector<std::string>& args, const EngineSetup& setup, std::ostream& out,
                   std::ostream& err) {
  auto options = RunnerOptions::parse(args);
  if (!options) {
    err << RunnerOptions::usage();
    return 2;
  }
  HeadlessRun run(*options, setup, out);
  return run.runAll();
}

}  // namespace app
