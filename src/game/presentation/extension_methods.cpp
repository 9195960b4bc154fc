/*
 * Stateless helpers in two groups: searches in lists of texts and changes to UI rectangles. The
 * list functions rest on Contains, a linear search, so their cost grows with the product of the
 * two lengths. The corner setters share PlaceCorner, and SetWidth and SetHeight go through
 * SetSize. The transform arguments must not be null.
 */
#include "game/presentation/extension_methods.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace game {

// Stops at the first match; an empty list on either side gives false.
bool ExtensionMethods::ContainsAtLeastOneSame(const std::vector<std::string>& collection,
                                              const std::vector<std::string>& check) {
  for (const std::string& c : check)
    if (Contains(collection, c)) return true;
  return false;
}

bool ExtensionMethods::Contains(const std::vector<std::string>& collection, const std::string& collect) {
  return std::find(collection.begin(), collection.end(), collect) != collection.end();
}

// Duplicates in the collection are kept: {"a", "b", "a"} filtered by {"a"} gives {"a", "a"}.
std::vector<std::string> ExtensionMethods::Collect(const std::vector<std::string>& collection,
                                                   const std::vector<std::string>& filter) {
  std::vector<std::string> out;
  for (const std::string& c : collection)
    if (Contains(filter, c)) out.push_back(c);
  return out;
}

void ExtensionMethods::SetDefaultScale(eng::Transform* trans) { trans->localScale = eng::Vec3(1.0f); }

void ExtensionMethods::SetPivotAndAnchors(eng::RectTransform* trans, eng::Vec2 aVec) {
  trans->SetPivot(aVec);
  // Equal minimum and maximum anchors pin the rectangle to one point of its parent, so it no
  // longer stretches with it.
  trans->SetAnchors(aVec, aVec);
}

eng::Vec2 ExtensionMethods::GetSize(const eng::RectTransform* trans) { return trans->rect().size(); }
float ExtensionMethods::GetWidth(const eng::RectTransform* trans) { return trans->rect().width; }
float ExtensionMethods::GetHeight(const eng::RectTransform* trans) { return trans->rect().height; }

void ExtensionMethods::SetAlpha(eng::Transform* trans, float value, bool recursive) {
  std::vector<eng::UiImage*> images;
  if (recursive) trans->gameObject()->GetComponentsInChildren(images, true);
  else trans->gameObject()->GetComponents(images);
  // Only the alpha is written, so each image keeps its tint.
  for (eng::UiImage* image : images) image->color.a = value;
}

void ExtensionMethods::SetPositionOfPivot(eng::Transform* trans, eng::Vec2 newPos) {
  trans->localPosition = eng::Vec3(newPos.x, newPos.y, trans->localPosition.z);
}

void ExtensionMethods::SetX(eng::Transform* trans, float x) {
  // Works on the world position, so the other two world coordinates stay the same whatever the
  // parent's placement.
  eng::Vec3 p = trans->position();
  trans->SetPosition(eng::Vec3(x, p.y, p.z));
}

void ExtensionMethods::SetY(eng::Transform* trans, float y) {
  eng::Vec3 p = trans->position();
  trans->SetPosition(eng::Vec3(p.x, y, p.z));
}

namespace {
// The pivot's local position that puts the corner at (cornerX, cornerY) of the rect (0 or 1 each).
void PlaceCorner(eng::RectTransform* trans, eng::Vec2 newPos, float cornerX, float cornerY) {
  // (pivot - corner) * size is the step from the corner to the pivot. For a 200 by 100 rectangle
  // with a central pivot, putting the right top corner at (10, 20) gives x = 10 - 0.5 * 200 = -90
  // and y = 20 - 0.5 * 100 = -30. The size is taken without the transform's own scale or rotation.
  const eng::Vec2 size = trans->rect().size();
  const eng::Vec2 pivot = trans->pivot();
  trans->localPosition = eng::Vec3(newPos.x + (pivot.x - cornerX) * size.x, newPos.y + (pivot.y - cornerY) * size.y,
                                   trans->localPosition.z);
}
}  // namespace

void ExtensionMethods::SetLeftBottomPosition(eng::RectTransform* trans, eng::Vec2 newPos) { PlaceCorner(trans, newPos, 0, 0); }
void ExtensionMethods::SetLeftTopPosition(eng::RectTransform* trans, eng::Vec2 newPos) { PlaceCorner(trans, newPos, 0, 1); }
void ExtensionMethods::SetRightBottomPosition(eng::RectTransform* trans, eng::Vec2 newPos) { PlaceCorner(trans, newPos, 1, 0); }
void ExtensionMethods::SetRightTopPosition(eng::RectTransform* trans, eng::Vec2 newPos) { PlaceCorner(trans, newPos, 1, 1); }

void ExtensionMethods::SetSize(eng::RectTransform* trans, eng::Vec2 newSize) {
  // The growth is shared between the two offsets in proportion to the pivot, which therefore stays
  // in place. Going from width 100 to 140 with pivot x 0.25 moves the left edge by -10 and the
  // right edge by +30. The anchors are untouched, and working with a difference suits stretched
  // rectangles too.
  const eng::Vec2 delta = newSize - trans->rect().size();
  const eng::Vec2 pivot = trans->pivot();
  trans->SetOffsetMin(trans->offsetMin() - delta * pivot);
  trans->SetOffsetMax(trans->offsetMax() + delta * (eng::Vec2(1.0f) - pivot));
}

void ExtensionMethods::SetWidth(eng::RectTransform* trans, float newSize) {
  // Passing the current height makes the vertical difference zero, so only the width changes.
  SetSize(trans, eng::Vec2(newSize, trans->rect().height));
}

void ExtensionMethods::SetHeight(eng::RectTransform* trans, float newSize) {
  SetSize(trans, eng::Vec2(trans->rect().width, newSize));
}

}  // namespace game
