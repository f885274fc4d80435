#include <epoxy/gl.h>  // before any other GL header

#include "engine/ui/UiSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiPainter.h"

namespace engine {

namespace {

// The nearest component on `start` or above it that handles H; null when none does.
template <typename H>
Component* findHandler(Object* start) {
  for (Object* o = start; o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr) {
    if (!o->activeInHierarchy()) return nullptr;
    for (const auto& c : o->components())
      if (!c->isDestroyed() && c->enabled() && dynamic_cast<H*>(c.get())) return c.get();
  }
  return nullptr;
}

template <typename H>
H* as(const Ref<Component>& ref) {
  Component* c = ref.get();
  return c && c->isActiveAndEnabled() ? dynamic_cast<H*>(c) : nullptr;
}

// What the layout pass needs to know of a component type, found once per type.
enum Kind : unsigned {
  kRect = 1,
  kGroup = 2,
  kGraphic = 4,
  kSelectable = 8,
  kLayoutGroup = 16,
};

unsigned kindOf(Component& c) {
  unsigned k = 0;
  if (dynamic_cast<RectTransform*>(&c)) k |= kRect;
  if (dynamic_cast<CanvasGroup*>(&c)) k |= kGroup;
  if (dynamic_cast<Graphic*>(&c)) k |= kGraphic;
  if (dynamic_cast<Selectable*>(&c)) k |= kSelectable;
  if (dynamic_cast<HorizontalLayoutGroup*>(&c)) k |= kLayoutGroup;
  return k;
}

}  // namespace

UiSystem::UiSystem(Engine& engine, UiConfig config)
    : engine_(engine), config_(std::move(config)), alive_(std::make_shared<UiSystem*>(this)) {
  defaultFont_ = config_.defaultFont;
}

void UiSystem::attachToRenderer() {
  if (renderer_) return;
  renderer_ = engine_.system<RenderSystem>();
  if (!renderer_) return;
  // The overlay outlives nothing: when this system goes first, the overlay finds it gone.
  std::weak_ptr<UiSystem*> self = alive_;
  renderer_->addOverlay([self](int width, int height) {
    if (auto ui = self.lock()) (*ui)->draw(width, height, true);
  });
}

UiSystem::~UiSystem() {
  // The painter's GL objects belong to the context that is current now, if any.
  if (painter_ && !SDL_GL_GetCurrentContext())
    painter_->abandon();  // the context is gone, and its objects with it
}

void UiSystem::setDefaultFont(std::shared_ptr<Font> font) {
  defaultFont_ = std::move(font);
  defaultFontTried_ = true;
}

void UiSystem::setLanguageFont(const std::string& code, std::shared_ptr<Font> font) {
  if (font)
    languageFonts_[code] = std::move(font);
  else
    languageFonts_.erase(code);
}

void UiSystem::setLanguage(std::string code) { language_ = std::move(code); }

std::shared_ptr<Font> UiSystem::currentFont() {
  if (auto it = languageFonts_.find(language_); it != languageFonts_.end()) return it->second;
  if (!defaultFont_ && !defaultFontTried_) {
    defaultFontTried_ = true;
    if (auto bytes = Resources::packed().readBytes("fonts/DejaVuSans.ttf"))
      defaultFont_ = Font::fromBytes(std::move(*bytes), "DejaVuSans.ttf");
    if (!defaultFont_)
      Log::error(
          "Interface: the packed font fonts/DejaVuSans.ttf is missing; texts without a font stay blank");
  }
  return defaultFont_;
}

Font* UiSystem::fontFor(const Text& text) { return text.font ? text.font.get() : currentFont().get(); }

std::shared_ptr<Texture> UiSystem::worldAtlas(const std::shared_ptr<Font>& fontRef) {
  if (!fontRef) return nullptr;
  Font& font = *fontRef;
  AtlasCopy& copy = worldAtlases_[&font];
  if (copy.font.lock() != fontRef) copy = AtlasCopy{fontRef, nullptr, 0};
  const GlyphAtlas& atlas = font.atlas();
  if (copy.texture && copy.version == atlas.version()) return copy.texture;
  const int n = atlas.size();
  if (!copy.texture || copy.texture->width() != n) {
    copy.texture = std::make_shared<Texture>(n, n, Color::clear());
    copy.texture->name = font.name() + " glyphs";
    copy.texture->wrap = TextureWrap::Clamp;
    copy.texture->followsQuality = false;
  }
  // White glyphs whose alpha is the coverage; rows flipped to the texture's bottom-up order.
  // Byte for byte: the atlas changes whenever a text settles, mid-ride.
  atlas.toWhiteRgba(copy.texture->mutableBytes(), true);
  copy.texture->markChanged();
  copy.version = atlas.version();
  for (auto it = worldAtlases_.begin(); it != worldAtlases_.end();)
    it = it->second.font.expired() && it->first != &font ? worldAtlases_.erase(it) : std::next(it);
  return copy.texture;
}

void UiSystem::add(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
  layoutValid_ = false;
}

void UiSystem::remove(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  layoutValid_ = false;
}

InputField* UiSystem::focusedField() const {
  InputField* f = focused_.get();
  return f && f->isFocused() && f->isActiveAndEnabled() ? f : nullptr;
}

void UiSystem::focus(InputField* field) {
  InputField* old = focused_.get();
  if (old && old != field) old->deactivate();
  focused_ = field;
}

// ---- layout ----------------------------------------------------------------------------

void UiSystem::layout() {
  const Vec2 screen{static_cast<float>(engine_.input().screenWidth()),
                    static_cast<float>(engine_.input().screenHeight())};
  drawn_.clear();
  std::vector<Canvas*> order;
  for (Canvas* c : canvases_) {
    if (!c->isActiveAndEnabled()) continue;
    // A canvas inside another is laid out as part of the outer one.
    Transform* p = c->transform().parent();
    if (p && p->object().getComponentInParent<Canvas>()) continue;
    order.push_back(c);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* c : order) layoutCanvas(*c, screen);
  stats_.canvases = static_cast<int>(order.size());
  stats_.graphics = static_cast<int>(drawn_.size());
  layoutValid_ = true;
}

void UiSystem::layoutCanvas(Canvas& canvas, Vec2 screen) {
  rootPass_ = true;
  layoutObject(canvas.object(), canvas.rectFor(screen), canvas.toScreenFor(screen), canvas, 1.0f, true, true);
}

void UiSystem::layoutObject(Object& object, const Rect& parentRect, const Affine2& parentToScreen,
                            Canvas& canvas, float alpha, bool interactable, bool blocks) {
  if (!object.activeInHierarchy()) return;
  const bool root = rootPass_;
  rootPass_ = false;

  // Sort this object's components by what the layout does with them. An element has one
  // graphic and one control in practice; past four of either the rest are left out.
  RectTransform* rt = nullptr;
  CanvasGroup* group = nullptr;
  HorizontalLayoutGroup* row = nullptr;
  Graphic* graphics[4];
  int graphicCount = 0;
  Selectable* controls[4];
  int controlCount = 0;
  for (const auto& owned : object.components()) {
    Component& c = *owned;
    if (c.isDestroyed()) continue;
    auto [it, fresh] = kinds_.try_emplace(&c.type(), 0u);
    if (fresh) it->second = kindOf(c);
    const unsigned k = it->second;
    if (!k) continue;
    if ((k & kRect) && !rt) rt = static_cast<RectTransform*>(&c);
    if (!c.enabled()) continue;
    if ((k & kGroup) && !group) group = static_cast<CanvasGroup*>(&c);
    if ((k & kLayoutGroup) && !row) row = static_cast<HorizontalLayoutGroup*>(&c);
    if ((k & kGraphic) && graphicCount < 4) graphics[graphicCount++] = static_cast<Graphic*>(&c);
    if ((k & kSelectable) && controlCount < 4) controls[controlCount++] = static_cast<Selectable*>(&c);
  }

  Rect rect = parentRect;
  Affine2 toScreen = parentToScreen;
  if (group) {
    const float a = std::isfinite(group->alpha) ? std::clamp(group->alpha, 0.0f, 1.0f) : 1.0f;
    if (group->ignoreParentGroups) {
      alpha = a;
      interactable = group->interactable;
      blocks = group->blocksRaycasts;
    } else {
      alpha *= a;
      interactable = interactable && group->interactable;
      blocks = blocks && group->blocksRaycasts;
    }
  }
  if (rt) {
    if (root) {
      rt->rect_ = parentRect;
      rt->toScreen_ = parentToScreen;
    } else {
      rt->place(parentRect, parentToScreen);
    }
    rt->canvas_ = &canvas;
    rt->groupAlpha_ = alpha;
    rt->groupsInteractable_ = interactable;
    rt->groupsBlock_ = blocks;
    rect = rt->rect_;
    toScreen = rt->toScreen_;
  }
  for (int i = 0; i < controlCount; ++i) controls[i]->refresh(*this);
  if (rt)
    for (int i = 0; i < graphicCount; ++i)
      drawn_.push_back({graphics[i], rt, alpha, blocks && graphics[i]->raycastTarget});
  if (row) row->arrange(rect, *this);
  for (Transform* child : object.transform().children())
    layoutObject(child->object(), rect, toScreen, canvas, alpha, interactable, blocks);
}

Object* UiSystem::raycast(Vec2 at) {
  if (!layoutValid_) layout();
  for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
    if (!it->raycast) continue;
    Vec2 local;
    if (!it->rect->screenPointToLocalPoint(at, local) || !it->rect->rect().contains(local)) continue;
    if (!it->graphic->hitAt(local, it->rect->rect())) continue;
    return &it->graphic->object();
  }
  return nullptr;
}

// ---- pointer and keys ------------------------------------------------------------------

PointerEvent UiSystem::eventAt(Vec2 at) {
  PointerEvent e;
  e.position = at;
  e.delta = at - pointer_.position;
  e.pressPosition = pointer_.pressPosition;
  e.hovered = raycast(at);
  e.pressed = pointer_.pressed;
  return e;
}

void UiSystem::handlePointer() {
  const Input& in = engine_.input();
  const Vec2 at = in.mousePosition();
  const bool down = in.getMouseButtonDown(0), up = in.getMouseButtonUp(0), held = in.getMouseButton(0);

  // Highlight: the control under the pointer is entered, the one it left is exited.
  Component* hover = findHandler<PointerEnterHandler>(raycast(at));
  if (hover != pointer_.hoverHandler.get()) {
    PointerEvent e = eventAt(at);
    if (auto* old = as<PointerEnterHandler>(pointer_.hoverHandler)) old->onPointerExit(e);
    pointer_.hoverHandler = hover;
    if (auto* now = dynamic_cast<PointerEnterHandler*>(hover)) now->onPointerEnter(e);
  }

  if (down && up) {
    // Both within one frame: a tap (or, when still held, a release and a new press).
    if (held) {
      release(at);
      press(at);
    } else {
      press(at);
      release(at);
    }
  } else if (down) {
    if (pointer_.down) release(at);
    press(at);
  } else {
    if (pointer_.down && at != pointer_.position) drag(at);
    if (up || (pointer_.down && !held)) release(at);
  }
  pointer_.position = at;
}

void UiSystem::press(Vec2 at) {
  layoutValid_ = false;
  pointer_.down = true;
  pointer_.consumed = false;
  pointer_.dropdownItem = -1;
  pointer_.position = at;
  pointer_.pressPosition = at;
  pointer_.pressed = nullptr;
  pointer_.downHandler = pointer_.clickHandler = pointer_.dragHandler = nullptr;

  // An open drop-down list takes the press: an option, or anywhere else to close it.
  if (Dropdown* dd = openDropdown_.get(); dd && dd->isExpanded() && dd->isActiveAndEnabled()) {
    pointer_.consumed = true;
    pointer_.dropdownItem = dd->itemAt(at);
    if (pointer_.dropdownItem < 0) {
      dd->hide();
      openDropdown_ = nullptr;
    }
    return;
  }
  openDropdown_ = nullptr;

  Object* hit = raycast(at);
  Component* downC = findHandler<PointerDownHandler>(hit);
  Component* clickC = findHandler<PointerClickHandler>(hit);
  Component* dragC = findHandler<DragHandler>(hit);
  if (InputField* f = focusedField(); f && clickC != f) focus(nullptr);

  Object* pressed = downC ? &downC->object() : clickC ? &clickC->object() : nullptr;
  pointer_.pressed = pressed;
  pointer_.downHandler = downC;
  pointer_.clickHandler = clickC;
  pointer_.dragHandler = dragC;
  PointerEvent e = eventAt(at);
  e.delta = Vec2(0.0f);
  if (auto* h = dynamic_cast<PointerDownHandler*>(downC)) h->onPointerDown(e);
}

void UiSystem::drag(Vec2 at) {
  if (pointer_.consumed) return;
  layoutValid_ = false;
  if (auto* h = as<DragHandler>(pointer_.dragHandler)) {
    PointerEvent e = eventAt(at);
    h->onDrag(e);
  }
}

void UiSystem::release(Vec2 at) {
  if (!pointer_.down) return;
  layoutValid_ = false;
  pointer_.down = false;
  if (pointer_.consumed) {
    Dropdown* dd = openDropdown_.get();
    if (dd && pointer_.dropdownItem >= 0 && dd->itemAt(at) == pointer_.dropdownItem) {
      dd->hide();
      openDropdown_ = nullptr;
      dd->setValue(pointer_.dropdownItem);
    }
    pointer_.dropdownItem = -1;
    return;
  }
  PointerEvent e = eventAt(at);
  if (Object* pressed = pointer_.pressed.get())
    if (auto* up = dynamic_cast<PointerUpHandler*>(findHandler<PointerUpHandler>(pressed)))
      up->onPointerUp(e);

  Component* clickC = pointer_.clickHandler.get();
  if (clickC && clickC->isActiveAndEnabled() && findHandler<PointerClickHandler>(e.hovered.get()) == clickC) {
    if (auto* h = dynamic_cast<PointerClickHandler*>(clickC)) h->onPointerClick(e);
    if (auto* dd = dynamic_cast<Dropdown*>(clickC); dd && dd->isExpanded()) openDropdown_ = dd;
    if (auto* f = dynamic_cast<InputField*>(clickC); f && f->isFocused()) focus(f);
  }
  pointer_.pressed = nullptr;
  pointer_.downHandler = pointer_.clickHandler = pointer_.dragHandler = nullptr;
}

void UiSystem::handleKeys() {
  textTaken_ = false;
  InputField* f = focusedField();
  if (!f) return;
  const Input& in = engine_.input();
  if (!in.inputString().empty()) {
    f->typeText(in.inputString());
    textTaken_ = true;
    layoutValid_ = false;
  }
  if (in.getKeyDown(Key::Backspace)) f->backspace(), layoutValid_ = false;
  if (in.getKeyDown(Key::Return)) focus(nullptr), layoutValid_ = false;
}

// ---- frame hooks -----------------------------------------------------------------------

void UiSystem::tweenStep() {
  attachToRenderer();
  // Typing first, so the field shows this frame's text; then the pointer on a fresh layout.
  handleKeys();
  layout();
  handlePointer();
  // Late updates, tweens and animation still move elements before the frame is drawn.
  layoutValid_ = false;
}

void UiSystem::render() {
  attachToRenderer();
  // A frame the renderer leaves undrawn still builds the interface: texts put their glyphs into
  // the font's atlas in the order they would when drawn, so a picture taken later is the same.
  if (renderer_ && renderer_->window() && !renderer_->drawing()) buildMesh();
}

void UiSystem::beginGui() {
  Input& in = engine_.input();
  gui_.begin(in, in.screenWidth(), in.screenHeight(), currentFont());
  if (!textTaken_ && !in.inputString().empty()) gui_.typeText(in.inputString());
}

void UiSystem::endGui() {
  attachToRenderer();
  // Text entry (a phone's keyboard) while a field or text area is focused.
  const bool wanted = wantsTextInput();
  if (wanted != entryWanted_) engine_.input().setTextEntryWanted(wanted);
  entryWanted_ = wanted;
  guiFrame_ = engine_.time().frameCount;
  const int w = engine_.input().screenWidth(), h = engine_.input().screenHeight();
  if (renderer_) {
    // The renderer's overlay still to come draws the canvases with this drawing on top. When
    // the renderer has drawn its overlays already (it was added first), this goes on its own.
    if (!renderer_->overlaysToCome() && renderer_->window() && renderer_->drawing() && !gui_.mesh().empty() &&
        painterReady()) {
      renderer_->window()->makeCurrent();
      guiAlone_.clear();
      guiAlone_.append(gui_.mesh());
      painter_->draw(guiAlone_, renderer_->window()->width(), renderer_->window()->height(), Vec2(w, h));
    }
  } else if (config_.drawAtEndOfGui) {
    draw(w, h, true);
  }
  // What was laid out may be destroyed at the end of this frame.
  layoutValid_ = false;
  drawn_.clear();
}

void UiSystem::sceneUnloaded() {
  pointer_ = Pointer{};
  openDropdown_ = nullptr;
  focused_ = nullptr;
  drawn_.clear();
  layoutValid_ = false;
}

// ---- drawing ---------------------------------------------------------------------------

void UiSystem::paintDropdown(UiMesh& mesh, Dropdown& dd) {
  const RectTransform* rt = dd.object().getComponent<RectTransform>();
  if (!rt) return;
  const Affine2& m = rt->localToScreen();
  const float ppu = m.scaleX();
  std::shared_ptr<Font> font = currentFont();
  FontFace* face = font && ppu > 0.0f ? font->face(textPixelSize(dd.itemFontSize, ppu)) : nullptr;
  for (int i = 0; i < static_cast<int>(dd.options.size()); ++i) {
    const Rect row = dd.itemRect(i);
    mesh.beginGraphic();
    mesh.quad(m, row, {0, 0, 1, 1}, i == dd.value() ? dd.selectedItemColor : dd.listColor, UiPaint::Plain);
    if (!face) continue;
    const float inset = 10.0f;
    const Vec2 box = Vec2(std::max(row.width - 2 * inset, 0.0f), row.height) * ppu;
    const TextLayoutResult text =
        layoutText(*face, decodeUtf8(dd.options[static_cast<std::size_t>(i)]),
                   TextLayoutOptions{glm::round(box), TextAnchor::MiddleLeft, false, 1.0f});
    const int atlasSize = font->atlas().size();
    for (const LaidGlyph& g : text.glyphs) {
      const Rect local{row.x + inset + g.quad.x / ppu, row.y + g.quad.y / ppu, g.quad.width / ppu,
                       g.quad.height / ppu};
      mesh.quad(m, local, atlasUv(g.slot, atlasSize), dd.itemTextColor, UiPaint::Glyph, nullptr, font);
    }
  }
}

void UiSystem::paint(UiMesh& mesh) {
  PaintContext ctx;
  ctx.defaultFont = currentFont();
  for (const Drawn& d : drawn_) {
    ctx.toScreen = d.rect->localToScreen();
    ctx.rect = d.rect->rect();
    ctx.alpha = d.alpha;
    mesh.beginGraphic();
    d.graphic->paint(mesh, ctx);
  }
  if (Dropdown* dd = openDropdown_.get(); dd && dd->isExpanded() && dd->isActiveAndEnabled())
    paintDropdown(mesh, *dd);
}

void UiSystem::buildMesh() {
  if (!layoutValid_) layout();
  mesh_.clear();
  // Whatever lies wholly off the screen is left out.
  mesh_.setScreen({static_cast<float>(engine_.input().screenWidth()),
                   static_cast<float>(engine_.input().screenHeight())});
  paint(mesh_);
}

GpuBytes UiSystem::gpuBytes() const { return painter_ ? painter_->gpuBytes() : GpuBytes{}; }

bool UiSystem::painterReady() {
  if (!SDL_GL_GetCurrentContext()) return false;
  if (!painter_ && !painterFailed_) {
    painter_ = UiPainter::create();
    if (!painter_) {
      painterFailed_ = true;
      Log::error("Interface: cannot build its GL program; the interface is not drawn");
    }
  }
  return painter_ != nullptr;
}

bool UiSystem::draw(int width, int height, bool withGui) {
  if (!painterReady()) return false;
  buildMesh();
  const Vec2 space{static_cast<float>(engine_.input().screenWidth()),
                   static_cast<float>(engine_.input().screenHeight())};
  // Only a GUI pass that is over this frame: a pass still to come would draw it again.
  if (withGui && guiFrame_ == engine_.time().frameCount) mesh_.append(gui_.mesh());
  const int uploadsBefore = painter_->uploads();
  const std::size_t bytesBefore = painter_->uploadedBytes();
  stats_.drawCalls = painter_->draw(mesh_, width, height, space);
  stats_.vertices = static_cast<int>(mesh_.vertices().size());
  // Drawn at the end of the frame: what was laid out may be destroyed before the next.
  if (guiFrame_ == engine_.time().frameCount) {
    layoutValid_ = false;
    drawn_.clear();
  }
  stats_.uploads = painter_->uploads() - uploadsBefore;
  stats_.uploadBytes = painter_->uploadedBytes() - bytesBefore;
  return true;
}

}  // namespace engine
