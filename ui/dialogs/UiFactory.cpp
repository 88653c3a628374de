/*
 * Builds UI elements as scene objects with their components already set up, and hands back raw
 * pointers so callers can go on adjusting them. Box creates and places an object, and Label,
 * Button and Picture put their components on top of it. Term is a Label plus a translation
 * component, and Dialog combines these pieces into a popup root, a card, a title and a close
 * button. Nothing is kept between calls, but a parent must exist before its children, since its
 * transform is passed in.
 */
#include "ui/dialogs/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "feedback/ButtonSePlayer.h"
#include "ui/dialogs/UiPalette.h"

namespace Zavik::UI {

engine::GameObject* UiFactory::Box(engine::Scene& scene, engine::Transform* parent,
                                   std::string name, const Placement& at, bool active) {
  engine::GameObject* go = scene.CreateGameObject(std::move(name), parent, active);
  engine::GetRectTransform(*go).Place(at.anchor, at.position, at.size);
  return go;
}

engine::GameObject* UiFactory::Fill(engine::Scene& scene, engine::Transform* parent,
                                    std::string name, bool active, float left, float bottom,
                                    float right, float top) {
  engine::GameObject* go = scene.CreateGameObject(std::move(name), parent, active);
  engine::GetRectTransform(*go).Stretch(left, bottom, right, top);
  return go;
}

engine::Image* UiFactory::Card(engine::GameObject& go, engine::Color color, float radius,
                               bool shadow) {
  auto* image = go.AddComponent<engine::Image>(color);
  image->shape = engine::ImageShape::RoundedRect;
  image->cornerRadius = radius;
  // The remaining shadow values are filled in even when `shadow` is false, so switching on
  // `enabled` later is enough.
  image->shadow.enabled = shadow;
  image->shadow.color = UiPalette::Shadow;
  image->shadow.offset = {0, -10};
  image->shadow.softness = 24;
  return image;
}

engine::Text* UiFactory::Label(engine::Scene& scene, engine::Transform* parent, std::string name,
                               std::string text, float fontSize, engine::Color color,
                               const Placement& at) {
  engine::GameObject* go = Box(scene, parent, std::move(name), at);
  auto* label = go->AddComponent<engine::Text>(std::move(text), fontSize);
  label->SetColor(color);
  // A label often lies over a button, as the close cross does, so it must not be the target of the
  // press itself.
  label->raycastTarget = false;
  label->autoFit = true;
  // Auto-fit has a floor of half the requested size: a 64 unit title can shrink to 32.
  label->minFontSize = fontSize * 0.5f;
  return label;
}

engine::Text* UiFactory::Term(engine::Scene& scene, engine::Transform* parent, std::string name,
                              std::string term, float fontSize, engine::Color color,
                              const Placement& at) {
  // The text starts empty because the component added next works from the term.
  engine::Text* label = Label(scene, parent, std::move(name), {}, fontSize, color, at);
  label->gameObject().AddComponent<engine::LocalizedText>(std::move(term));
  return label;
}

engine::Button* UiFactory::Button(engine::Scene& scene, engine::Transform* parent, std::string name,
                                  const Placement& at, engine::Color face, float radius) {
  engine::GameObject* go = Box(scene, parent, std::move(name), at);
  // The face image shares the button's object, so callers can fetch it with GetComponent and
  // recolour it, as SettingPopup does.
  engine::Image* image = Card(*go, face, radius, true);
  image->depth = 12;
  image->gradientBottom = Shade(face, 0.92f);
  auto* button = go->AddComponent<engine::Button>();
  // Every button of every screen and dialog clicks audibly.
  go->AddComponent<ButtonSePlayer>();
  return button;
}

engine::Image* UiFactory::Picture(engine::Scene& scene, engine::Transform* parent, std::string name,
                                  engine::SpritePtr sprite, const Placement& at,
                                  engine::Color tint) {
  engine::GameObject* go = Box(scene, parent, std::move(name), at);
  auto* image = go->AddComponent<engine::Image>(tint);
  image->SetSprite(std::move(sprite));
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

DialogParts UiFactory::Dialog(engine::Scene& scene, engine::Transform* parent, std::string name,
                              engine::Vec2 size, std::string titleTerm) {
  DialogParts d;
  // `name` is copied here, not moved, because the popup on the next line needs it too.
  d.root = Fill(scene, parent, name);
  d.popup = d.root->AddComponent<engine::Popup>(name);
  d.popup->showTransition = engine::ViewTransition::Scale;
  d.popup->hideTransition = engine::ViewTransition::Scale;
  engine::GameObject* card = Box(scene, &d.root->transform(), "Card", {{0.5f, 0.5f}, {0, 0}, size});
  Card(*card, UiPalette::Card, 48);
  d.card = &card->transform();
  // The title is 240 narrower than the card, so a 900 wide card gives it 660; `size.x` must stay
  // above 240.
  const Placement titleAt{{0.5f, 1}, {0, -90}, {size.x - 240, 90}};
  // Both branches create a label, so `d.title` is set even for an empty term.
  d.title = titleTerm.empty()
                ? Label(scene, d.card, "Title", "", 64, UiPalette::Ink, titleAt)
                : Term(scene, d.card, "Title", std::move(titleTerm), 64, UiPalette::Ink, titleAt);
  // A radius of 48 is half of 96, which makes the button a circle.
  d.close = Button(scene, d.card, "Close", {{1, 1}, {-70, -70}, {96, 96}}, UiPalette::InkSoft, 48);
  Label(scene, &d.close->transform(), "X", "×", 64, UiPalette::White,
        {{0.5f, 0.5f}, {0, 4}, {96, 96}});
  return d;
}

engine::Color UiFactory::Shade(engine::Color c, float k) {
  // Alpha is kept and nothing is clamped: with k = 0.92, a channel of 0.5 becomes 0.46.
  return {c.r * k, c.g * k, c.b * k, c.a};
}

} // namespace Zavik::UI
