#pragma once
// The ride's heads-up display: the close-call and coin scores with their "+N" pop-up, the 3D
// buttons seen by the interface camera (pause, nitrous, brake picture, camera angle, and the
// end-of-ride and pause menus' buttons), the nitrous keys, the trembling speedometer needle,
// the pause menu, and at the end of the ride the final score, the best distance and the coin
// award paid into the wallet. The single instance of the ride is UIControl::Static.
//
// A touch is resolved by a ray from `UICamera` (at most 500 m) and acted on by the name of the
// object it hits; a press shows a button's pressed picture, a release restores the pictures
// and runs the button.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassWideState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"

namespace ride {

class UIControl : public engine::Component {
 public:
  static inline engine::Ref<UIControl> Static;
  static inline const engine::ClassWideState classWide{"UIControl",
                                                       {engine::ClassWideState::field("Static", Static)}};
  static constexpr float kTouchReach = 500.0f;  // metres of the interface camera's touch ray

  using Pictures = std::vector<std::shared_ptr<engine::Texture>>;  // [0] normal, [1] pressed

  engine::Ref<engine::Camera> UICamera;
  std::vector<engine::Ref<engine::MeshRenderer>>
      buttonRenders;  // 0 PlayAgain, 1 and 4 mainmenu, 2 fShare, 3 resume
  Pictures buttonTex;
  engine::Ref<engine::MeshRenderer> pauseButtonRenderer, nitrousButtonRenderer, brakeRenderer,
      CameraChangeAngleRenderer;
  Pictures pauseButtonTex, nitrousButton, brakeButtonTex, CameraChangeAngleText;

  engine::ObjectRef pauseMenu, pauseController, pauseButton;
  engine::ObjectRef coinIngameCointainer, distanceInGameContainer, NitrousUiParent;
  engine::ObjectRef TutorialParent;
  engine::ObjectRef NitrousParticle;  // switched by the bicycle
  engine::ObjectRef incrementScore;   // the "+N" pop-up; its text is on it or a child
  engine::ObjectRef messageParent;    // the coin-award message
  engine::Ref<engine::WorldText> coinMessageText;
  engine::Ref<engine::Text> coinMessageLabel;  // the same message on the canvas, when it is there
  engine::ObjectRef Loading, GameEndMenu;
  engine::Ref<engine::Text> ScoreText, coinScore;
  engine::Ref<engine::Text> finalScoreText, coinsAward, bestDistance;
  engine::ObjectRef speedoMeterNeedle;
  std::vector<float> needleRotations;  // needle angle per needle state, degrees
  std::string socialPageAddress;       // the maker's page "fShare" opens

  int neddleIndex = 0;     // 0 normal, 1 braking; written by the bicycle
  int totalScore = 0;      // close-call points of this ride
  int totalCoinScore = 0;  // coin scores of this ride

  void onEnable() override;
  void onDisable() override;
  void update() override;

  // Close-call points by "SelectedBus": 0 → 10, 1 → 20, 2 → 40, anything else → 15.
  static int closeCallPoints(int selectedBus);

  void SetScore(int unused);
  void SetCoinScore(int unused);
  void gameOverStatus();
  void onGameEnd();
  void downState(engine::Vec2 screenPoint);
  void upState(engine::Vec2 screenPoint);
  void RestartClick();
  void MainMenuClick();
  void ResumeClick();
  void PausedClick();
  void CameraClick();
  void NitrousClick(bool on);
  void showCoinAwardMessage();
  void LoadingBg();

  static void reflect(engine::Reflector<UIControl>& r);

 private:
  void popUp(const std::string& text);
  void playScoreTick();
  void nitrousOn();
  void nitrousOff();
  void readKeys();
  void turnNeedle();
  std::string touchedName(engine::Vec2 screenPoint) const;
  engine::Subscription<> onEnd_;
};

}  // namespace ride
