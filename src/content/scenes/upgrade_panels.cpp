#include "content/scenes/upgrade_panels.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/icons/game_icons.h"
#include "content/scenes/menu_ui.h"
#include "content/ui/art.h"
#include "content/ui/menu_art.h"
#include "content/ui/palette.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_sprites.h"
#include "game/data/data_check.h"
#include "game/data/data_loader.h"
#include "game/data/template_library.h"
#include "game/menus/skill_card_panel.h"
#include "game/menus/symbol_card_component.h"
#include "game/menus/tech_tree_component.h"
#include "game/menus/tech_tree_panel.h"
#include "game/presentation/audio_components.h"
#include "game/presentation/grid_layout.h"

namespace content {
namespace {

using eng::Color;
using eng::Vec2;
using menu_ui::Disc;
using menu_ui::Label;
using menu_ui::Picture;
using menu_ui::Place;

// Used both for the card itself and for the grid's cells, so the two can't disagree.
constexpr Vec2 kCardSize(440.0f, 600.0f);

// ---- glyph card ----

eng::GameObject* BuildSymbolCard(eng::Transform* parent) {
  eng::GameObject* root = eng::NewUiObject("SymbolCard", parent);
  eng::RectOf(root)->SetSizeDelta(kCardSize);
  auto* card = root->AddComponent<game::SymbolCardComponent>();
  eng::UiImage* face = eng::CreatePanel(root->transform(), "Face", palette::kNavy);
  face->raycastTarget = false;
  eng::RectOf(face->gameObject())->Stretch();
  eng::Transform* t = face->transform();

  card->Name = Label(t, "Name", "", 46.0f, palette::kCream, Vec2(400.0f, 70.0f), Vec2(0.0f, 250.0f), true);
  card->Name->minFontSize = 32.0f;  // long glyph names in some languages ("Schweifklammer")
  Disc(t, "IconBacking", palette::kDusk, 230.0f, Vec2(0.0f, 100.0f));
  card->Icon = Picture(t, "Icon", nullptr, Vec2(180.0f, 180.0f), Vec2(0.0f, 100.0f));

  // Never collected: the glyph shows veiled, with a word on where to find it.
  eng::GameObject* undiscovered = eng::NewUiObject("UndiscoveredState", t);
  eng::RectOf(undiscovered)->Stretch();
  card->UndiscoveredState = undiscovered;
  Disc(undiscovered->transform(), "Veil", palette::kNight.WithAlpha(0.8f), 232.0f, Vec2(0.0f, 100.0f));
  Label(undiscovered->transform(), "Unknown", "?", 130.0f, palette::kMuted, Vec2(200.0f, 200.0f), Vec2(0.0f, 100.0f), true);
  Label(undiscovered->transform(), "Hint", "Win its cards in battle", 34.0f, palette::kMuted, Vec2(380.0f, 120.0f),
        Vec2(0.0f, -140.0f), false, true);

  eng::GameObject* discovered = eng::NewUiObject("DiscoveredState", t);
  eng::RectOf(discovered)->Stretch();
  card->DiscoveredState = discovered;
  eng::Transform* d = discovered->transform();
  card->Level = Label(d, "Level", "LEVEL 1", 40.0f, palette::kYellow, Vec2(400.0f, 60.0f), Vec2(0.0f, -35.0f), true);
  Label(d, "DamageCaption", "Damage", 32.0f, palette::kMuted, Vec2(200.0f, 50.0f), Vec2(-70.0f, -92.0f), false, true);
  card->CurrentDamage =
      Label(d, "CurrentDamage", "0", 46.0f, palette::kCream, Vec2(140.0f, 60.0f), Vec2(100.0f, -92.0f), true);
  Picture(d, "CardIcon", icons::Get(icons::kCard), Vec2(56.0f, 56.0f), Vec2(-70.0f, -152.0f));
  card->StackCount = Label(d, "StackCount", "0/1", 38.0f, palette::kCream, Vec2(160.0f, 56.0f), Vec2(40.0f, -152.0f), true);

  // While cards are missing: how far the next level is.
  eng::GameObject* progress = eng::NewUiObject("ProgressBarContainer", d);
  Place(progress, Vec2(360.0f, 44.0f), Vec2(0.0f, -225.0f));
  card->ProgressBarContainer = progress;
  eng::UiImage* track = eng::CreatePanel(progress->transform(), "Track", palette::kNight);
  track->raycastTarget = false;
  eng::RectOf(track->gameObject())->Stretch();
  eng::UiImage* fill = eng::CreateImage(progress->transform(), "Fill", palette::kTeal, eng::UiSprites::RoundedRect());
  fill->raycastTarget = false;
  fill->type = eng::ImageType::Filled;
  fill->fillMethod = eng::FillMethod::Horizontal;
  fill->fillAmount = 0.0f;
  eng::RectOf(fill->gameObject())->Stretch();
  card->ProgressBar = fill;

  // All cards in: the upgrade, pressable only in this look.
  eng::GameObject* upgrade = eng::NewUiObject("UpgradeState", d);
  Place(upgrade, Vec2(360.0f, 100.0f), Vec2(0.0f, -225.0f));
  card->UpgradeState = upgrade;
  eng::Button* button = menu_ui::BigButton(upgrade->transform(), "UpgradeButton", "", palette::kYellow, palette::kNavy,
                                           Vec2(360.0f, 100.0f), Vec2(0.0f, 0.0f));
  card->UpgradeButton = button;
  if (eng::Text* unused = button->gameObject()->GetComponentInChildren<eng::Text>(true)) unused->text.clear();
  Picture(button->transform(), "Coin", art::Coin(), Vec2(64.0f, 64.0f), Vec2(-100.0f, 0.0f));
  card->UpgradeCost =
      Label(button->transform(), "UpgradeCost", "0", 48.0f, palette::kNavy, Vec2(200.0f, 80.0f), Vec2(40.0f, 0.0f), true);
  card->CanAfforNotif = menu_ui::NotificationDot(button->transform(), 50.0f);
  return root;
}

// Runs before any panel is built, so the template is there when BuildSkillCardPanel looks for it.
// The name is repeated there as plain text and must stay the same in both places.
const bool registered = game::TemplateLibrary::Register({"symbol_card", &BuildSymbolCard});

// Creates the scroll view that both panels use and fits it to the sheet. What goes into it, and
// how its content is sized, is left to the caller.
eng::ScrollRect* ScrollArea(eng::Transform* sheet) {
  eng::ScrollRect* scroll = eng::CreateScrollView(sheet, "Scroll");
  if (auto* background = scroll->gameObject()->GetComponent<eng::UiImage>()) background->color = palette::kSky;
  eng::RectTransform* rect = eng::RectOf(scroll->gameObject());
  rect->Stretch();
  rect->SetOffsetMin(Vec2(0.0f, 20.0f));
  // Stretched offsets are insets from the parent's edges: 170 stays free at the top for the
  // panel's heading and 20 at the bottom.
  rect->SetOffsetMax(Vec2(0.0f, -170.0f));
  return scroll;
}

// Sets up the frame, the scrolling area and an empty grid. No card is made here: the panel
// component receives the template and the parent that the cards belong under.
void BuildSkillCardPanel(eng::Transform* canvas) {
  menu_ui::PanelFrame frame = menu_ui::FullScreenPanel(canvas, "SkillCardPanel", "Glyph cards");
  eng::ScrollRect* scroll = ScrollArea(frame.sheet);
  eng::RectTransform* content = scroll->content.Get();
  auto* grid = content->gameObject()->AddComponent<game::GridLayout>();
  // Two cards of 440 and one gap of 40 take up 920 across, so wider cards or a third column need a
  // check against the sheet's width.
  grid->Columns = 2;
  grid->CellSize = kCardSize;
  grid->Spacing = Vec2(40.0f, 40.0f);

  auto* panel = frame.root->AddComponent<game::SkillCardPanel>();
  panel->Container = frame.container;
  panel->CloseButton = frame.close;
  panel->SymbolCardComponentPrefab = game::TemplateLibrary::Find("symbol_card");
  panel->SymbolCardParent = content;
}

// ---- tech tree ----

constexpr float kLeft = -300.0f;
constexpr float kCentre = 0.0f;
constexpr float kRight = 300.0f;
// A node is 260 high, so 60 remains between one row and the next for the links to show.
constexpr float kRowHeight = 320.0f;
// Height of the lowest row's centre above the bottom of the content. Half a node is 130, and the
// skill label reaches 160 below the centre, so 190 keeps both inside.
constexpr float kFirstRowY = 190.0f;
// Space from the highest row's centre to the top of the content.
constexpr float kTopMargin = 220.0f;

// Three rounds of the same diamond from the bottom up: one root, two branches, three nodes that
// either branch opens, and the next round's root behind any of those three.
constexpr TechNodeLayout kLayout[] = {
    {kCentre, 0, {-1, -1, -1}},  {kLeft, 1, {0, -1, -1}},    {kRight, 1, {0, -1, -1}},
    {kLeft, 2, {1, -1, -1}},     {kCentre, 2, {1, 2, -1}},   {kRight, 2, {2, -1, -1}},
    {kCentre, 3, {3, 4, 5}},     {kLeft, 4, {6, -1, -1}},    {kRight, 4, {6, -1, -1}},
    {kLeft, 5, {7, -1, -1}},     {kCentre, 5, {7, 8, -1}},   {kRight, 5, {8, -1, -1}},
    {kCentre, 6, {9, 10, 11}},   {kLeft, 7, {12, -1, -1}},   {kRight, 7, {12, -1, -1}},
    {kLeft, 8, {13, -1, -1}},    {kCentre, 8, {13, 14, -1}}, {kRight, 8, {14, -1, -1}},
};

// Turns a table entry into a point measured from the bottom centre of the content: row 3 lies at
// 190 + 3 * 320 = 1150. The result is right only for rectangles anchored at the bottom centre,
// which is why nodes and links both set those anchors.
Vec2 NodePosition(const TechNodeLayout& node) {
  return Vec2(node.x, kFirstRowY + kRowHeight * static_cast<float>(node.row));
}

game::TechTreeComponent* BuildTechNode(eng::Transform* parent, int index, Vec2 position) {
  eng::GameObject* root = eng::NewUiObject("TechNode" + std::to_string(index), parent);
  Place(root, Vec2(280.0f, 260.0f), position);
  auto* node = root->AddComponent<game::TechTreeComponent>();
  eng::Transform* t = root->transform();

  // The medal is the button; it draws the stat's round picture and symbol once the stat has them.
  eng::Button* button = eng::CreateButton(t, "PurchaseButton", "", palette::kDusk);
  if (eng::Text* unused = button->gameObject()->GetComponentInChildren<eng::Text>(true)) unused->text.clear();
  if (auto* face = button->gameObject()->GetComponent<eng::UiImage>()) face->sprite = eng::UiSprites::Circle();
  Place(button->gameObject(), Vec2(180.0f, 180.0f), Vec2(0.0f, 30.0f));
  button->gameObject()->AddComponent<game::ButtonAudio>()->button = button;
  node->PurchaseButton = button;
  node->Backing = Picture(button->transform(), "Backing", eng::UiSprites::Circle(), Vec2(170.0f, 170.0f), Vec2(0.0f, 0.0f),
                          palette::kNavy);
  node->Icon = Picture(button->transform(), "Icon", art::WardEmblem(), Vec2(110.0f, 110.0f), Vec2(0.0f, 0.0f));

  eng::GameObject* locked = eng::NewUiObject("LockedContainer", button->transform());
  eng::RectOf(locked)->Stretch();
  Disc(locked->transform(), "Veil", palette::kNight.WithAlpha(0.72f), 182.0f, Vec2(0.0f, 0.0f));
  node->LockedContainer = locked;

  // Under the medal: the price, covered by MAX once the node is bought.
  eng::UiImage* pill = eng::CreatePanel(t, "CostPill", palette::kNavy);
  pill->raycastTarget = false;
  Place(pill->gameObject(), Vec2(200.0f, 62.0f), Vec2(0.0f, -82.0f));
  Picture(pill->transform(), "Coin", art::Coin(), Vec2(44.0f, 44.0f), Vec2(-64.0f, 0.0f));
  node->CostLabel = Label(pill->transform(), "Cost", "0", 36.0f, palette::kYellow, Vec2(130.0f, 56.0f), Vec2(22.0f, 0.0f), true);

  eng::GameObject* active = eng::NewUiObject("ActiveContainer", t);
  eng::RectOf(active)->Stretch();
  node->ActiveContainer = active;
  eng::UiImage* maxPill = eng::CreatePanel(active->transform(), "MaxPill", palette::kTeal);
  maxPill->raycastTarget = false;
  Place(maxPill->gameObject(), Vec2(200.0f, 62.0f), Vec2(0.0f, -82.0f));
  Label(maxPill->transform(), "Max", "MAX", 38.0f, palette::kCream, Vec2(190.0f, 56.0f), Vec2(0.0f, 0.0f), true, true);
  eng::UiImage* tick = Disc(active->transform(), "Bought", palette::kTeal, 64.0f, Vec2(70.0f, 96.0f));
  Picture(tick->transform(), "Check", eng::UiSprites::CheckMark(), Vec2(40.0f, 40.0f), Vec2(0.0f, 0.0f), palette::kCream);

  // The halo and the affordability dot belong to the available look only, so a locked node
  // never seems to ask to be bought.
  eng::GameObject* available = eng::NewUiObject("AvailableContainer", t);
  eng::RectOf(available)->Stretch();
  node->AvailableContainer = available;
  Picture(available->transform(), "Halo", menu_art::Halo(), Vec2(220.0f, 220.0f), Vec2(0.0f, 30.0f));
  eng::GameObject* dotAnchor = eng::NewUiObject("DotAnchor", available->transform());
  Place(dotAnchor, Vec2(180.0f, 180.0f), Vec2(0.0f, 30.0f));
  node->CanAfforNotification = menu_ui::NotificationDot(dotAnchor->transform(), 48.0f);

  // Two lines under the price, clear of the row below; longer texts shrink to stay in them.
  node->SkillLabel = Label(t, "Skill", "", 27.0f, palette::kCream, Vec2(290.0f, 66.0f), Vec2(0.0f, -148.0f));
  node->SkillLabel->alignment = eng::TextAnchor::UpperCenter;
  node->SkillLabel->minFontSize = 20.0f;
  return node;
}

// A straight link from one node's medal to another's, drawn behind the nodes.
void Link(eng::Transform* parent, Vec2 from, Vec2 to) {
  // Raises both ends from the node's centre to the medal's. The 30 repeats the medal's offset in
  // BuildTechNode and has to change with it.
  const Vec2 a = from + Vec2(0.0f, 30.0f);
  const Vec2 b = to + Vec2(0.0f, 30.0f);
  const Vec2 d = b - a;
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  eng::UiImage* line = eng::CreateImage(parent, "Link", palette::kMuted.WithAlpha(0.45f));
  line->raycastTarget = false;
  eng::RectTransform* rect = eng::RectOf(line->gameObject());
  // Gives the line the same origin as the node positions it is computed from.
  rect->SetAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f));
  // The line is made as a flat bar as long as the distance, put at the midpoint and then turned.
  // From node 0 at (0, 190) to node 1 at (-300, 510) the difference is (-300, 320), which gives a
  // length of about 439 and an angle of about 133 degrees.
  Place(line->gameObject(), Vec2(length, 12.0f), (a + b) * 0.5f);
  // The factor turns the radians from atan2 into degrees. Since atan2 looks at both signs, links
  // leaning left and links leaning right come out correctly without a special case.
  line->transform()->localRotation = eng::EulerToQuat(eng::Vec3(0.0f, 0.0f, std::atan2(d.y, d.x) * 57.29578f));
}

void BuildTechTreePanel(eng::Transform* canvas) {
  menu_ui::PanelFrame frame = menu_ui::FullScreenPanel(canvas, "TechTreePanel", "Hero tech");
  eng::ScrollRect* scroll = ScrollArea(frame.sheet);
  eng::RectTransform* content = scroll->content.Get();
  // The tree grows upwards from its first node, so the content hangs from the bottom.
  size_t count = 0;
  const TechNodeLayout* layout = TechTreeLayout(count);
  int rows = 0;
  // Rows count from zero, so the number of rows is one more than the highest found. The table
  // needn't be sorted by row for this.
  for (size_t i = 0; i < count; ++i) rows = std::max(rows, layout[i].row + 1);
  content->SetAnchors(Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f));
  content->SetPivot(Vec2(0.5f, 0.0f));
  // The width of 0 is relative to the stretched anchors and means as wide as the parent. The
  // height follows from the table: nine rows give 190 + 8 * 320 + 220 = 2970.
  content->SetSizeDelta(Vec2(0.0f, kFirstRowY + kRowHeight * static_cast<float>(rows - 1) + kTopMargin));
  content->SetAnchoredPosition(Vec2(0.0f, 0.0f));

  // The links get their own layer, created before the nodes, so that every line stays behind every
  // medal even though lines and nodes are made in turn below. Both layers cover the whole content
  // and so share its coordinates.
  eng::GameObject* links = eng::NewUiObject("Links", content->transform());
  eng::RectOf(links)->Stretch();
  eng::GameObject* nodes = eng::NewUiObject("Nodes", content->transform());
  eng::RectOf(nodes)->Stretch();

  auto* panel = frame.root->AddComponent<game::TechTreePanel>();
  panel->Container = frame.container;
  panel->CloseButton = frame.close;
  // Holds the finished nodes by table index, so that a requirement's number can be turned into a
  // pointer.
  std::vector<game::TechTreeComponent*> built;
  for (size_t i = 0; i < count; ++i) {
    game::TechTreeComponent* node = BuildTechNode(nodes->transform(), static_cast<int>(i), Vec2(0.0f));
    eng::RectTransform* rect = eng::RectOf(node->gameObject());
    rect->SetAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f));
    // The position passed to BuildTechNode was only a filler: the real one can be set once the
    // anchors are at the bottom centre.
    rect->SetAnchoredPosition(NodePosition(layout[i]));
    for (int requirement : layout[i].requirements) {
      if (requirement < 0) continue;
      // At this point built holds only nodes 0 to i - 1, so the table may name earlier nodes only.
      // Node 4, for example, lists 1 and 2: it gets two requirements and two lines. Negative
      // entries are unused slots and were skipped above.
      node->Requirements.emplace_back(built[static_cast<size_t>(requirement)]);
      Link(links->transform(), NodePosition(layout[static_cast<size_t>(requirement)]), NodePosition(layout[i]));
    }
    built.push_back(node);
    // Kept in the table's order, so a node's place in this list is also its table index.
    panel->Components.emplace_back(node);
  }
}

}  // namespace

// Gives access to the table without copying it. The size comes from the array itself, so adding a
// row is enough, and the pointer stays valid for the whole run because the table is a constant
// with static lifetime.
const TechNodeLayout* TechTreeLayout(size_t& count) {
  count = sizeof(kLayout) / sizeof(kLayout[0]);
  return kLayout;
}

// Compares the tree with the loaded data and only adds lines to the report; it neither changes
// anything nor stops at the first problem.
void CheckTechTree(const game::DataLoader& data, game::DataCheckReport& report) {
  size_t count = 0;
  const TechNodeLayout* layout = TechTreeLayout(count);
  const size_t entries = data.TechDataList.size();
  // A mismatch counts in both directions: too few nodes leave entries without a place, and too
  // many leave nodes without an entry.
  if (count != entries)
    report.problems.push_back("Data/Game_Data/TECH: " + std::to_string(entries) + " tech entries, but the tech tree has " +
                              std::to_string(count) + " nodes (src/content/scenes/upgrade_panels.cpp): add or remove "
                              "nodes so that every entry has one");
  // The index is cast to int for the comparison because unused slots hold -1. Compared as
  // unsigned, -1 would become a huge number and each empty slot would be reported. A node that
  // requires itself is reported too.
  for (size_t i = 0; i < count; ++i)
    for (int requirement : layout[i].requirements)
      if (requirement >= static_cast<int>(i))
        report.problems.push_back("tech tree node " + std::to_string(i) + " requires node " + std::to_string(requirement) +
                                  ", which is not an earlier node: it may never open");
  // Added whether or not problems were found, so the report shows that the check ran and which
  // counts it saw.
  report.checked.push_back("tech tree: " + std::to_string(count) + " nodes for " + std::to_string(entries) +
                           " tech entries");
}

// Both panels become children of the same canvas, each with its own frame. The card template has
// to be registered by now, which the static initialiser above takes care of.
void AddUpgradePanels(eng::Transform* canvas) {
  BuildSkillCardPanel(canvas);
  BuildTechTreePanel(canvas);
}

}  // namespace content
