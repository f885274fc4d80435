// The real ride when the player looks away: switching to another window pauses it and mutes
// the sound, and coming back finds the pause panel; a gamepad plugged in mid-ride works at once.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "app/runner/HeadlessRun.h"
#include "app/setup/GameSetup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/SdlInput.h"
#include "ride/GamePlayController.h"
#include "ride/UIControl.h"
#include "ride/playerBIKEControl.h"

namespace {

// Samples per second, shared by the audio device and the tests. At 60 steps a second it gives 800
// samples for each step.
constexpr int kRate = 48000;

// Root mean square of the next stretch of sound, so exact silence gives 0. It renders that stretch
// to measure it, which moves the mix forward without stepping the game. A call for 0.1 seconds
// asks for 4800 samples.
float loudness(engine::AudioSystem& audio, float seconds) {
  const std::vector<float> mix = audio.renderSamples(static_cast<int>(seconds * kRate));
  double sum = 0;
  for (float v : mix) sum += static_cast<double>(v) * v;
  return mix.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(mix.size())));
}

class AwayFromTheRide : public ::testing::Test {
 protected:
  void SetUp() override {
    // The video settings must be in place before the run is created, so SDL picks the offscreen
    // driver and no display is needed.
    unsetenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::Log::setEchoToStderr(false);
    options.scene = "Gameplay";
    options.seed = 5;
    options.dt = 1.0 / 60.0;
    // Sound mixed into memory, so the test hears what a player would.
    run = std::make_unique<app::HeadlessRun>(
        options,
        [](engine::Engine& e, engine::Window* w) {
          engine::AudioSystem::install(e, {.output = engine::AudioOutput::Loopback, .sampleRate = kRate});
          app::setUpGame(e, {.headless = true, .window = w});
        },
        out);
    ASSERT_TRUE(run->begin());
    audio = run->engine().system<engine::AudioSystem>();
    ASSERT_NE(audio, nullptr);
  }
  // The echo switch is shared by the whole process, so it is turned back on for the tests that
  // follow.
  void TearDown() override { engine::Log::setEchoToStderr(true); }

  // Steps the game and draws the same length of sound after each step, keeping the mix level with
  // the game's time. Four seconds are 240 steps.
  void ride(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      run->step();
      audio->renderSamples(kRate / 60);
    }
  }
  engine::Input& input() { return run->engine().input(); }
  float timeScale() { return run->engine().time().timeScale; }
  // How far along the road the bicycle is, metres.
  float bicycleAlongTheRoad() {
    // Looked up on each call instead of being kept. The -1 marks a missing controller or bicycle.
    auto* controller = run->engine().world().findObjectOfType<ride::GamePlayController>();
    if (!controller || !controller->playerBikeScript) return -1.0f;
    return controller->playerBikeScript->transform().position().z;
  }
  bool pausePanelShown() {
    ride::UIControl* hud = ride::UIControl::Static.get();
    return hud && hud->pauseController && hud->pauseController->activeInHierarchy();
  }

  app::RunnerOptions options;
  std::ostringstream out;
  // Declared after the options and the stream it is given, so it is destroyed before them. The
  // audio pointer below is borrowed from this run's engine and is valid only while the run lives.
  std::unique_ptr<app::HeadlessRun> run;
  engine::AudioSystem* audio = nullptr;
};

TEST_F(AwayFromTheRide, LosingTheFocusPausesAndMutesAndTheReturnFindsThePausePanel) {
  input().press(engine::Key::W);
  ride(4.0);
  // These checks establish a moving, audible and unpaused ride first; without them, the stillness
  // and silence expected later could pass for the wrong reason.
  ASSERT_EQ(timeScale(), 1.0f);
  ASSERT_FALSE(pausePanelShown());
  const float start = bicycleAlongTheRoad();
  ride(1.0);
  ASSERT_GT(bicycleAlongTheRoad(), start + 1.0f) << "the ride is under way";
  ASSERT_EQ(audio->output(), engine::AudioOutput::Loopback) << "OpenAL Soft's loopback device is needed";
  ASSERT_GT(loudness(*audio, 0.1f), 0.0f) << "the ride is heard";

  input().setFocused(false);
  ride(0.5);
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(pausePanelShown());
  EXPECT_EQ(loudness(*audio, 0.1f), 0.0f) << "nothing is heard while the player is away";
  // Taken after the pause has set in, so any later difference is movement during the pause.
  const float whereLeft = bicycleAlongTheRoad();

  input().setFocused(true);
  input().press(engine::Key::W);  // the player is back, throttle held: still paused
  ride(1.0);
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(pausePanelShown()) << "the return shows the pause panel rather than riding on";
  EXPECT_FLOAT_EQ(bicycleAlongTheRoad(), whereLeft) << "nothing rode on without the player";
  // Sound returns with the focus although time still stands at 0, so the mute follows the focus
  // and not the pause.
  EXPECT_GT(loudness(*audio, 0.1f), 0.0f);

  // Resuming takes this explicit click; neither the focus nor the held throttle was enough.
  ride::UIControl::Static->ResumeClick();
  ride(1.0);
  EXPECT_GT(bicycleAlongTheRoad(), whereLeft + 1.0f) << "resume rides on";
}

TEST_F(AwayFromTheRide, AGamepadPluggedInMidRideSteersAndItsStartButtonPauses) {
  engine::SdlInput platform;
  input().press(engine::Key::W);
  ride(2.0);

  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // SDL's virtual joystick stands in for hardware. The value returned is a device index, which has
  // to be turned into an instance id before the pad can be looked up.
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  platform.poll(input());
  // SDL finds a joystick by instance id only once it has been opened, so a non-null result shows
  // that the poll above opened it.
  SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(pad, nullptr) << "the pad is opened as it arrives";

  // Full left on the stick. The poll carries the new value from SDL into the engine's input, and
  // the ride then steps the game with it.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32767);
  platform.poll(input());
  ride(0.1);
  EXPECT_LT(input().acceleration().x, -0.9f) << "the stick steers at once";

  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
  platform.poll(input());
  ride(0.1);
  EXPECT_EQ(timeScale(), 0.0f);
  EXPECT_TRUE(pausePanelShown());
  // The virtual pad belongs to the process, so it is removed here, and the last poll lets the
  // platform input take in the removal.
  SDL_JoystickDetachVirtual(device);
  platform.poll(input());
}

}  // namespace
