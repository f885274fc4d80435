#pragma once
// The interface layer of the engine. Each frame:
//  1. after the updates (at the tweens' step, so before late updates, animation and drawing,
//     whatever order the systems were added in): lays out every canvas and sends the primary
//     pointer's press, drag and release to the elements under it, topmost first (canvases by
//     sorting order, then hierarchy order), and the frame's typed text (Input::inputString) to
//     the focused input field, else to the focused GUI text area; while either is focused it
//     asks the platform for text entry (Input::setTextEntryWanted: a phone shows its keyboard);
//  2. after the immediate-mode GUI pass (Gui), lays out again and draws the canvases, any open
//     drop-down list and on top what the GUI pass drew over the 3D frame, in few draw calls:
//     as the RenderSystem's overlay when the engine has one (so screen captures show the
//     interface), else by itself at the end of the GUI pass. When the UiSystem was added after
//     the RenderSystem, the overlay comes before the GUI pass is over, and the pass's drawing
//     goes on top by itself (after a capture requested for the end of the frame).
// Layout and events need no GL context (headless runs and tests); drawing happens only when a
// GL context is current.
//
// Texts that name no font take the current language's font; the packed DejaVu Sans serves
// when no font was set for it.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/GpuBytes.h"
#include "engine/ui/Gui.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class Dropdown;
class Font;
class Graphic;
class InputField;
class RectTransform;
class Selectable;
class Text;
class UiPainter;
class RenderSystem;
class Texture;
struct TypeInfo;

struct UiConfig {
  // Draw (without a RenderSystem to draw through) at the end of the GUI pass into the bound
  // framebuffer. Off when the platform calls `draw` itself.
  bool drawAtEndOfGui = true;
  std::shared_ptr<Font> defaultFont;  // null: the packed "fonts/DejaVuSans.ttf"
};

struct UiStats {
  int canvases = 0;
  int graphics = 0;   // graphics laid out in the last pass
  int drawCalls = 0;  // in the last draw
  int vertices = 0;
  int uploads = 0;              // vertex buffers sent in the last draw (an unchanged interface sends none)
  std::size_t uploadBytes = 0;  // what they sent: only what moved, when nothing came or went
};

class UiSystem : public System {
 public:
  explicit UiSystem(Engine& engine, UiConfig config = {});
  ~UiSystem() override;

  // Fonts by language: texts without a font of their own use the current language's font.
  void setDefaultFont(std::shared_ptr<Font> font);
  void setLanguageFont(const std::string& languageCode, std::shared_ptr<Font> font);
  void setLanguage(std::string languageCode);
  const std::string& language() const { return language_; }
  std::shared_ptr<Font> currentFont();
  Font* fontFor(const Text& text);
  // A font's glyph atlas as a texture the renderer draws (3D texts), kept up to date.
  std::shared_ptr<Texture> worldAtlas(const std::shared_ptr<Font>& font);

  InputField* focusedField() const;
  // Whether something takes typed text now (a focused input field or GUI text area).
  bool wantsTextInput() { return focusedField() != nullptr || gui_.wantsText(); }

  // Frame hooks.
  void tweenStep() override;
  void render() override;
  void beginGui() override;
  void endGui() override;
  void sceneUnloaded() override;

  // Lays every canvas out now (normally done by the frame).
  void layout();
  // Draws the canvases (and, with `withGui`, this frame's GUI drawing when its pass is over)
  // into the bound framebuffer of this size (pixels). False when there is no GL context.
  bool draw(int width, int height, bool withGui = true);
  // The topmost element taking the pointer at a screen point (origin bottom-left), or null.
  Object* raycast(Vec2 screenPoint);

  Gui& gui() { return gui_; }
  const UiStats& stats() const { return stats_; }
  // What the interface's own GPU objects hold now (nothing before its first drawn frame).
  GpuBytes gpuBytes() const;
  Engine& engine() const { return engine_; }

  // Registration, by canvases themselves.
  void add(Canvas& canvas);
  void remove(Canvas& canvas);

 private:
  struct Drawn {
    Graphic* graphic;
    RectTransform* rect;
    float alpha;
    bool raycast;
  };
  struct Pointer {
    bool down = false;
    bool consumed = false;  // the press closed a drop-down list: its release does nothing
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
    ObjectRef pressed;
    Ref<Component> downHandler, clickHandler, dragHandler;
    Ref<Component> hoverHandler;
    int dropdownItem = -1;
  };

  void layoutCanvas(Canvas& canvas, Vec2 screen);
  void layoutObject(Object& object, const Rect& parentRect, const Affine2& parentToScreen, Canvas& canvas,
                    float alpha, bool interactable, bool blocks);
  void handlePointer();
  void press(Vec2 at);
  void drag(Vec2 at);
  void release(Vec2 at);
  void handleKeys();
  void paint(UiMesh& mesh);
  void paintDropdown(UiMesh& mesh, Dropdown& dropdown);
  void buildMesh();
  PointerEvent eventAt(Vec2 at);
  void focus(InputField* field);
  void attachToRenderer();
  bool painterReady();

  Engine& engine_;
  UiConfig config_;
  std::vector<Canvas*> canvases_;
  std::unordered_map<const TypeInfo*, unsigned> kinds_;  // what the layout does with each component type
  bool rootPass_ = false;
  bool layoutValid_ = false;  // drawn_ matches the scene (false once the frame may have removed objects)
  std::vector<Drawn> drawn_;
  std::shared_ptr<Font> defaultFont_;
  bool defaultFontTried_ = false;
  std::unordered_map<std::string, std::shared_ptr<Font>> languageFonts_;
  std::string language_;
  Pointer pointer_;
  Ref<Dropdown> openDropdown_;
  Ref<InputField> focused_;
  bool textTaken_ = false;    // this frame's typed text went to an input field
  bool entryWanted_ = false;  // what was last asked of the platform
  Gui gui_;
  UiMesh mesh_;
  UiMesh guiAlone_;  // the GUI pass's drawing when it cannot go with the canvases
  std::unique_ptr<UiPainter> painter_;
  bool painterFailed_ = false;
  RenderSystem* renderer_ = nullptr;  // drawn as its overlay, once found
  std::shared_ptr<UiSystem*> alive_;  // the overlay's way to tell this system is gone
  long long guiFrame_ = -1;           // the frame whose GUI pass last ended
  struct AtlasCopy {
    std::weak_ptr<Font> font;
    std::shared_ptr<Texture> texture;
    std::uint64_t version = 0;
  };
  std::unordered_map<const Font*, AtlasCopy> worldAtlases_;
  UiStats stats_;
};

}  // namespace engine
