/*
 * Runs app::HeadlessRun and app::runCommandLine inside the test process and checks what comes
 * back: exit codes, printed text, log entries, trace and picture files, and the state of the
 * engine. A case parses an argument list, builds a run from the options and a set-up function,
 * calls runAll, and then looks into the engine, which lives only as long as the run. Most cases
 * use a small scene called Track, built here; the screenshot cases set up the real game. Scripts
 * and outputs are temporary files that the cases remove at their end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/runner/HeadlessRun.h"
#include "app/setup/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/WallClock.h"
#include "engine/store/SettingsService.h"

namespace {

// A stand-in rider: moves forward while W is held and logs when it passes 1 m.
struct Rider : engine::Component {
  float distance = 0.0f;
  bool announced = false;
  int coins = 0;
  void update() override {
    // Speed is 2 units per second of frame time, so a frame of 0.05 s adds 0.1; the expected
    // distances below rest on this.
    if (input().getKey(engine::Key::W)) distance += 2.0f * time().deltaTime;
    // The flag makes this a single log line per rider, although the condition on distance stays
    // true in later frames.
    if (distance > 1.0f && !announced) {
      announced = true;
      engine::Log::info("passed one metre");
    }
  }
  void AddCoin() { ++coins; }
  // These strings must match their uses elsewhere: the watch path ends in "Rider.distance" and
  // invokeRepeating asks for "AddCoin" by name. Renaming one here means changing it there too.
  static void reflect(engine::Reflector<Rider>& r) {
    r.field("distance", &Rider::distance).field("coins", &Rider::coins).operation("AddCoin", &Rider::AddCoin);
  }
};

// Only registers the scene; the lambda builds its objects when the scene is opened. It adds no
// settings store, which the last part of the --set test depends on. The window goes unused but
// belongs to the signature a run expects.
void setUp(engine::Engine& e, engine::Window*) {
  e.scenes().add("Track", [](engine::World& w) {
    auto& road = w.createObject("road");
    // Parenting the rider to the road is what gives it the path "road/rider" used by the watch and
    // by find.
    auto& rider = w.createObject("rider", &road.transform());
    // The first coin comes after 0.5 s and the next ones 0.5 s apart, so a run of two seconds
    // collects at 0.5, 1.0, 1.5 and 2.0: four coins.
    rider.addComponent<Rider>()->invokeRepeating("AddCoin", 0.5f, 0.5f);
  });
}

// Builds a path without creating the file. The process id keeps test processes running side by
// side apart; within one process the callers must pass different names.
std::filesystem::path tempFile(const char* name) {
  return std::filesystem::temp_directory_path() /
         (std::string("runner_") + std::to_string(::getpid()) + name);
}

TEST(HeadlessRun, ScriptedInputDrivesTheSceneAndWatchesPrintValues) {
  const auto inputPath = tempFile(".input");
  const auto tracePath = tempFile(".trace");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the run reads it.
  std::ofstream(inputPath) << "0.0 key_down W\n0.75 key_up W\n";

  auto options = app::RunnerOptions::parse({"--scene", "Track", "--seconds", "2", "--dt", "0.05", "--input",
                                            inputPath.string(), "--trace", tracePath.string(), "--watch",
                                            "road/rider/Rider.distance", "--watch-every", "1"});
  ASSERT_TRUE(options);
  std::ostringstream out;
  {
    // The enclosing block destroys the run before the trace file is read back below. The rider
    // pointer is owned by the run's world, so it must not be used past the block either.
    app::HeadlessRun run(*options, setUp, out);
    EXPECT_EQ(run.runAll(), 0);
    // 2 s divided by 0.05 s per frame gives 40 frames.
    EXPECT_EQ(run.framesRun(), 40);
    auto* rider = run.engine().world().find("road/rider")->getComponent<Rider>();
    // W is down from 0 to 0.75 s, which is 15 frames of 0.1, or 1.5. The tolerance of 0.11 lets
    // the key change land one frame earlier or later.
    EXPECT_NEAR(rider->distance, 1.5f, 0.11f);
    EXPECT_EQ(rider->coins, 4);
  }
  const std::string printed = out.str();
  // A search for a prefix of the value: 0.1 is the distance after one frame, 1.5 the distance
  // after the key is released, and further digits may follow either.
  EXPECT_NE(printed.find("road/rider/Rider.distance = 0.1"), std::string::npos) << printed;
  EXPECT_NE(printed.find("road/rider/Rider.distance = 1.5"), std::string::npos) << printed;

  std::ifstream trace(tracePath);
  std::stringstream traced;
  traced << trace.rdbuf();
  EXPECT_NE(traced.str().find(" log passed one metre"), std::string::npos) << traced.str();
  std::filesystem::remove(inputPath);
  std::filesystem::remove(tracePath);
}

TEST(HeadlessRun, BadOptionsAndUnknownScenesFailCleanly) {
  // Declared before the first parse so that the error lines of the whole test are captured.
  engine::LogCapture log;
  // The four refusals are, in order, a count that is not a number, a missing scene, an option
  // without its value and an unknown option.
  EXPECT_FALSE(app::RunnerOptions::parse({"--frames", "ten", "--scene", "Track"}));
  EXPECT_FALSE(app::RunnerOptions::parse({"--seconds", "3"}));
  EXPECT_FALSE(app::RunnerOptions::parse({"--scene"}));
  EXPECT_FALSE(app::RunnerOptions::parse({"--scene", "Track", "--bogus"}));
  // Parsing accepts any scene name, since the scenes are known only once the set-up function has
  // run; the unknown name therefore shows up as exit code 1 from runAll.
  auto options = app::RunnerOptions::parse({"--scene", "Garage", "--frames", "3"});
  ASSERT_TRUE(options);
  std::ostringstream out;
  app::HeadlessRun run(*options, setUp, out);
  EXPECT_EQ(run.runAll(), 1);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"Garage\""));
}

TEST(HeadlessRun, SetStoresTypedValuesBeforeTheSceneOpens) {
  // Only the first equals sign separates key from value, so "PlayerName=Ana=B" stores "Ana=B", and
  // an entry with nothing after the sign still creates its key.
  auto options =
      app::RunnerOptions::parse({"--scene", "Track", "--frames", "1", "--set", "SelectedOptionNum=2", "--set",
                                 "Volume=0.5", "--set", "PlayerName=Ana=B", "--set", "Empty="});
  ASSERT_TRUE(options);
  std::ostringstream out;
  app::HeadlessRun run(
      *options,
      [](engine::Engine& e, engine::Window* w) {
        // The --set values need a settings service in the engine, so this set-up adds one before
        // registering the scene.
        e.addSystem(std::make_unique<engine::SettingsService>(engine::SettingsStore()));
        setUp(e, w);
      },
      out);
  ASSERT_EQ(run.runAll(), 0);
  const engine::SettingsStore& store = engine::SettingsService::of(run.engine());
  EXPECT_EQ(store.getInt("SelectedOptionNum"), 2);
  EXPECT_FLOAT_EQ(store.getFloat("Volume"), 0.5f);
  EXPECT_EQ(store.getString("PlayerName"), "Ana=B");
  EXPECT_TRUE(store.hasKey("Empty"));

  engine::LogCapture log;
  // A value without a key is refused while parsing, unlike a key without a value.
  EXPECT_FALSE(app::RunnerOptions::parse({"--scene", "Track", "--set", "=3"}));
  // These options parse, but plain setUp adds no settings service, so the run itself fails with 1
  // because there is nowhere to put A.
  auto storeless = app::RunnerOptions::parse({"--scene", "Track", "--frames", "1", "--set", "A=1"});
  app::HeadlessRun without(*storeless, setUp, out);
  EXPECT_EQ(without.runAll(), 1);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no settings store"));
}

// The wall clock starts where --clock says and a script line moves it during the run, so the
// rules of days and hours can be played through without waiting.
TEST(HeadlessRun, ClockStartsAtTheGivenDateAndScriptLinesMoveIt) {
  const auto script = tempFile("clock.input");
  // The script shifts the clock at 1 s, halfway through the run, so time passes both before and
  // after the jump.
  std::ofstream(script) << "1.0 clock +25h\n";
  auto options = app::RunnerOptions::parse({"--scene", "Track", "--seconds", "2", "--dt", "0.25", "--clock",
                                            "2027-01-01T10:00:00Z", "--input", script.string()});
  ASSERT_TRUE(options);
  std::ostringstream out;
  engine::LogCapture log;
  app::HeadlessRun run(*options, setUp, out);
  ASSERT_EQ(run.runAll(), 0);
  // Two seconds of run time, and the day and hour the script added.
  EXPECT_EQ(engine::formatStoredDate(engine::WallClock::of(run.engine()).now()), "2027-01-02T11:00:02Z");
  // 25 hours are 25 * 3600 = 90000 s. At the jump one second has passed, so 10:00:00 becomes
  // 11:00:01 on the next day; the second that follows gives the final 11:00:02.
  EXPECT_TRUE(log.contains(engine::LogLevel::Log, "The wall clock moved by 90000 s to 2027-01-02T11:00:01Z"));
  std::filesystem::remove(script);

  // One text that is no date at all, and one with the right form but a month 13.
  for (const char* bad : {"tomorrow", "2027-13-01T10:00:00Z"}) {
    EXPECT_FALSE(app::RunnerOptions::parse({"--scene", "Track", "--clock", bad}));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, std::string("--clock: \"") + bad));
  }
  // Both lines are faulty, one in its shift and one for lacking it. Each is dropped with an error
  // giving the script's name and its line counted from 1, and the first does not stop the second
  // from being checked.
  const auto parsed = app::ScriptedInput::parse("1 clock soon\n2 clock\n", "moves.input");
  EXPECT_TRUE(parsed.events().empty());
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "moves.input:1: expected one shift of the clock"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "moves.input:2:"));
}

TEST(HeadlessRun, HelpListsTheOptionsAndTheScenes) {
  std::ostringstream out, err;
  EXPECT_EQ(app::runCommandLine({"--help"}, setUp, out, err), 0);
  const std::string help = out.str();
  for (const char* option : {"--scene NAME", "--frames N", "--set KEY=VALUE", "--input FILE",
                             "--screenshot FILE", "--at-frame N", "Exit status"})
    EXPECT_NE(help.find(option), std::string::npos) << option << " in\n" << help;
  // The scene list comes from the set-up function, and the line break right after Track shows that
  // nothing else is listed.
  EXPECT_NE(help.find("Scenes: Track\n"), std::string::npos) << help;
  EXPECT_TRUE(err.str().empty());
}

// Each refusal names what is wrong; a wrong command line exits 2 with the usage, a run that
// cannot start or cannot write its files exits 1, before any frame is run.
TEST(HeadlessRun, RefusesWhatCannotRunWithAClearError) {
  // The folder plays three parts: a directory given where a file is needed, the parent of paths
  // that do not exist, and, at the end, proof that no refused run left a file in it.
  const auto folder = tempFile("_folder");
  std::filesystem::create_directories(folder);
  const std::string dir = folder.string();
  const auto riding = tempFile("_w.input");  // the rider logs a line: the trace has something to write
  std::ofstream(riding) << "0 key_down W\n";
  // Rows with exit code 2 fail on the command line alone; those with 1 need the scenes or the file
  // system to be found wrong. The device paths are Linux ones: /dev/zero never ends, so only a
  // size limit stops the reading, and /dev/full opens normally but fails when data is written to
  // it.
  const struct {
    std::vector<std::string> args;
    int exitCode;
    const char* logged;
  } cases[] = {
      {{"--scene", "Track", "--set", "NoEquals"}, 2, "is not KEY=VALUE"},
      {{"--scene", "Track", "--frames", "10", "--seconds", "1"}, 2, "give one of them"},
      {{"--scene", "Track", "--frames", "0"}, 2, "\"0\" is not a number of frames from 1"},
      {{"--scene", "Track", "--frames", "99999999999"}, 2, "from 1 to 10000000"},
      {{"--scene", "Track", "--seconds", "1e300"}, 2, "a run is at most 10000000"},
      {{"--scene", "Track", "--seconds", "inf"}, 2, "\"inf\" is not a finite number of seconds"},
      {{"--scene", "Track", "--seconds", "nan"}, 2, "\"nan\" is not a finite number of seconds"},
      {{"--scene", "Track", "--seconds", "0.001"}, 2, "shorter than one frame"},
      {{"--scene", "Track", "--dt", "1e-300"}, 2, "\"1e-300\" is not a frame time from 0.0001"},
      {{"--scene", "Track", "--dt", "0.5"}, 2, "to 1/3 of a second"},
      {{"--scene", "Track", "--watch-every", "inf"}, 2, "--watch-every: \"inf\""},
      {{"--scene", "Track", "--at-frame", "3"}, 2, "--at-frame needs --screenshot"},
      {{"--scene", "Track", "--frames", "5", "--screenshot", dir + "/a.png", "--at-frame", "6"},
       2,
       "--at-frame 6 is past the run's last frame, 5"},
      {{"--scene", "Track", "--window", "800"}, 2, "--window: \"800\" is not a size WIDTHxHEIGHT"},
      {{"--scene", "Track", "--window", "10x10"}, 2, "16 to 8192 each"},
      {{"--scene", "Track", "--window", "1280xwide"}, 2, "is not a size WIDTHxHEIGHT"},
      {{"--scene", "Track", "--wat"}, 2, "Unknown option \"--wat\""},
      {{"--frames", "5"}, 2, "--scene NAME is required"},
      {{"--scene", "track"}, 1, "There is no scene \"track\"; did you mean \"Track\"?"},
      {{"--scene", "Garage"}, 1, "the scenes are: Track"},
      {{"--scene", "Track", "--input", dir}, 1, "is a folder, not a file"},
      {{"--scene", "Track", "--input", "/dev/zero"}, 1, "is larger than 4 MiB"},
      {{"--scene", "Track", "--input", dir + "/missing.input"}, 1, "Cannot read the input script"},
      {{"--scene", "Track", "--trace", dir + "/no/such/folder/ride.trace"}, 1, "Cannot write the trace file"},
      {{"--scene", "Track", "--frames", "60", "--input", riding.string(), "--trace", "/dev/full"},
       1,
       "The trace could not be written"},
      {{"--scene", "Track", "--screenshot", dir}, 1, "is a folder, not a file a picture can be written to"},
      {{"--scene", "Track", "--screenshot", "/dev/null"}, 1, "is a device or another special file"},
      {{"--scene", "Track", "--screenshot", "/proc/self/no/such.png"}, 1, "cannot be made"},
  };
  // The echo setting is shared by the whole process, so it is switched back on after the loop for
  // the tests that follow.
  engine::Log::setEchoToStderr(false);
  for (const auto& c : cases) {
    // A new capture for each case keeps a message logged by an earlier one from satisfying this
    // check.
    engine::LogCapture log;
    std::ostringstream out, err;
    const int code = app::runCommandLine(c.args, setUp, out, err);
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    EXPECT_EQ(code, c.exitCode) << shown;
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.logged)) << shown << "should log: " << c.logged;
    // Compares two truth values: the usage text must appear for exit code 2 and must be absent for
    // the others.
    EXPECT_EQ(err.str().find("usage: ride-headless") != std::string::npos, c.exitCode == 2) << shown;
  }
  engine::Log::setEchoToStderr(true);
  EXPECT_TRUE(std::filesystem::is_empty(folder)) << "a refused run leaves nothing behind";
  std::filesystem::remove_all(folder);
  std::filesystem::remove(riding);
}

// A screenshot run draws only the frame it keeps. Its picture is the one a run drawing every
// frame takes, to the byte: the ride, its rain and its interface (texts included, whose glyphs
// fill the font's atlas as they first appear) move the same undrawn.
TEST(HeadlessRun, AScreenshotOfOneFrameEqualsTheOneTakenWhenEveryFrameIsDrawn) {
  const auto inputPath = tempFile("_shot.input");
  std::ofstream(inputPath) << "0 key_down W\n0.5 tilt 0.5\n1.0 tilt -0.3\n";
  // Takes the picture of frame 80 in a run of 100 and returns the file's bytes. Both calls share
  // the script, the options and the settings, so the drawing mode is the one input that differs.
  auto picture = [&](bool drawEveryFrame) {
    const auto file = tempFile(drawEveryFrame ? "_every.png" : "_one.png");
    auto options = app::RunnerOptions::parse({"--scene", "Gameplay", "--frames", "100", "--at-frame", "80",
                                              "--set", "SelectedOptionNum=2", "--input", inputPath.string(),
                                              "--screenshot", file.string()});
    EXPECT_TRUE(options);
    // Set on the parsed options directly, as the argument list above does not carry it.
    options->drawEveryFrame = drawEveryFrame;
    std::ostringstream out;
    app::HeadlessRun run(
        *options,
        [](engine::Engine& e, engine::Window* w) { app::setUpGame(e, {.headless = true, .window = w}); },
        out);
    EXPECT_EQ(run.runAll(), 0);
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    return bytes;
  };
  const std::string everyFrame = picture(true);
  const std::string oneFrame = picture(false);
  std::filesystem::remove(inputPath);
  // Without this, two runs that wrote no picture would give two empty strings, and the comparison
  // below would pass.
  ASSERT_GT(everyFrame.size(), 1000u);
  // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print both pictures'
  // bytes.
  EXPECT_TRUE(everyFrame == oneFrame) << "the pictures differ";
}

// A screenshot is drawn for the window size asked: a tall phone's or a tablet's shape.
TEST(HeadlessRun, AScreenshotHasTheWindowSizeAsked) {
  const auto file = tempFile("_sized.png");
  auto options = app::RunnerOptions::parse(
      {"--scene", "StartScreen", "--frames", "2", "--window", "390x180", "--screenshot", file.string()});
  ASSERT_TRUE(options);
  std::ostringstream out;
  app::HeadlessRun run(
      *options,
      [](engine::Engine& e, engine::Window* w) { app::setUpGame(e, {.headless = true, .window = w}); }, out);
  EXPECT_EQ(run.runAll(), 0);
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(file);
  // The height occupies bytes 20 to 23, so be32 may index the string only if it is at least 24
  // bytes long.
  ASSERT_GT(bytes.size(), 24u);
  // A PNG's header gives its width and height, big-endian, at bytes 16 and 20.
  auto be32 = [&](std::size_t at) {
    // char may be signed, so each byte is made unsigned before shifting. The width 390 is stored
    // as 0, 0, 1, 134 and read as 256 + 134; without the cast 134 could turn negative and set all
    // the higher bits.
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  EXPECT_EQ(be32(16), 390);
  EXPECT_EQ(be32(20), 180);
}

TEST(HeadlessRun, SameSeedSameRun) {
  auto once = [] {
    // Each call starts a new engine, so no generator state carries over from the first to the
    // second.
    engine::Engine e({.seed = 99});
    float sum = 0;
    for (int i = 0; i < 100; ++i)
      sum += e.random().range(0.0f, 1.0f) * static_cast<float>(e.random().range(0, 7));
    return sum;
  };
  // Exact equality of floats is right here: the same draws added in the same order must give the
  // same bits.
  EXPECT_EQ(once(), once());
}

}  // namespace
