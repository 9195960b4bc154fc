// Configuration assets: reading the JSON files over the defaults, the errors malformed files give,
// the shared look-up caches and the effect pool.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/engine_fixture.h"
#include "content/audio/sound_library.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/physics/layer_mask.h"
#include "engine/platform/resources.h"
#include "game/data/audio_config.h"
#include "game/data/config_check.h"
#include "game/data/config_error.h"
#include "game/data/config_library.h"
#include "game/data/config_reader.h"
#include "game/data/context_ui_config.h"
#include "game/data/game_config.h"
#include "game/data/prefab_config.h"
#include "game/data/template_library.h"
#include "game/data/vfx_config.h"

namespace {

using namespace game;

// Templates that only record which builder made an object.
eng::GameObject* BuildNamed(const char* name, eng::Transform* parent) { return eng::NewGameObject(name, parent); }
// The bool exists only for its initialiser, which registers the templates at program start, before
// a test body reads JSON that names them. An unregistered id in a list such as Bodies makes the
// read throw.
const bool registeredTemplates = [] {
  TemplateLibrary::Register({"test_a", [](eng::Transform* p) { return BuildNamed("test_a", p); }});
  TemplateLibrary::Register({"test_b", [](eng::Transform* p) { return BuildNamed("test_b", p); }});
  TemplateLibrary::Register({"test_spark", [](eng::Transform* p) { return BuildNamed("test_spark", p); }});
  return true;
}();

// Gives the text of the ConfigError, or a marker that matches no expected message when the file is
// accepted. Other exception types are not caught and fail the calling test.
std::string ErrorOf(const char* text) {
  try {
    ReadConfigAsset<GameConfig>(text, "Config/GameConfig.json");
  } catch (const ConfigError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(GameConfig, AbsentFieldsKeepTheDefaultsOfANewAsset) {
  auto config = ReadConfigAsset<GameConfig>(R"({ "UnlockTechTreeAt": 4, "EnemyStartSpawnDistance": [8, 12.5] })",
                                            "Config/GameConfig.json");
  EXPECT_EQ(config->UnlockTechTreeAt, 4);
  EXPECT_EQ(config->EnemyStartSpawnDistance, eng::Vec2(8.0f, 12.5f));
  // Untouched fields, numbers and lists alike.
  EXPECT_EQ(config->UnlockGlyphUpgradeAt, 9);
  EXPECT_FLOAT_EQ(config->TapAndHoldDelay, 0.15f);
  EXPECT_FLOAT_EQ(config->StartAdFreeGameplayTime, 300.0f);
  EXPECT_EQ(config->FreeDailyRVVideoCount, 3);
  // The list may be empty here because the key is absent. A file that writes the key must include
  // an HP entry, so an explicit empty list is refused.
  EXPECT_TRUE(config->StartingHeroStats.empty());
  EXPECT_EQ(config->FlashMaterial, nullptr);
}

TEST(GameConfig, StatLookUpsTakeTheFirstMatchOrNull) {
  // HP appears twice: the look-up must return 100, the first, not 5. The key _note is accepted
  // although the asset has no such field, while a misspelt key such as Vaule is an error.
  auto config = ReadConfigAsset<GameConfig>(R"({
      "StartingHeroStats": [ { "HeroStat": "HP", "Value": 100 }, { "HeroStat": "HP", "Value": 5 } ],
      "StatDatas": [ { "Name": "Drain", "HeroStat": "Lifesteal", "Description": "healed" } ],
      "Languages": [ { "Name": "Deutsch", "SystemLanguage": "German", "Code": "DE" } ],
      "_note": "notes are skipped" })",
                                            "Config/GameConfig.json");
  ASSERT_NE(config->GetStartingHeroStat(HeroStat::HP), nullptr);
  EXPECT_FLOAT_EQ(config->GetStartingHeroStat(HeroStat::HP)->Value, 100.0f);
  EXPECT_EQ(config->GetStartingHeroStat(HeroStat::Luck), nullptr);
  ASSERT_NE(config->GetStatData(HeroStat::Lifesteal), nullptr);
  EXPECT_EQ(config->GetStatData(HeroStat::Lifesteal)->Name, "Drain");
  EXPECT_EQ(config->GetStatData(HeroStat::Coin), nullptr);
  ASSERT_EQ(config->Languages.size(), 1u);
  EXPECT_EQ(config->Languages[0].SystemLanguage, eng::SystemLanguage::German);
}

TEST(GameConfig, MalformedFilesNameTheFileAndThePlace) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({ "UnlockTechTreeAt": "six" })",
       R"(Config/GameConfig.json, key "UnlockTechTreeAt": expected a whole number, found "six")"},
      {R"({ "UnlockTechTreeAt": 6.5 })", R"(Config/GameConfig.json, key "UnlockTechTreeAt": expected a whole number, found 6.5)"},
      {R"({ "UnlockTechTreeAt": 3000000000 })",
       R"(Config/GameConfig.json, key "UnlockTechTreeAt": expected a 32-bit whole number, found 3000000000)"},
      {R"({ "TapAndHoldDelay": true })", R"(Config/GameConfig.json, key "TapAndHoldDelay": expected a number, found true)"},
      {R"({ "TapAndHoldDelay": 1e300 })",
       R"(Config/GameConfig.json, key "TapAndHoldDelay": expected a number within the range of a float, found 1e+300)"},
      {R"({ "EnemyLayer": -1 })",
       R"(Config/GameConfig.json, key "EnemyLayer": expected a list of layer names, or a whole number from 0 to 4294967295, found -1)"},
      {R"({ "EnemyLayer": ["Enemy", "Enemies"] })",
       R"(Config/GameConfig.json, key "EnemyLayer[1]": expected the name of a layer, found "Enemies")"},
      {R"({ "HelloSFX": 3 })", R"(Config/GameConfig.json, key "HelloSFX": expected a text in double quotes, found 3)"},
      {R"({ "EnemyStartSpawnDistance": [1] })",
       R"(Config/GameConfig.json, key "EnemyStartSpawnDistance": expected two numbers within the range of a float, [x, y], found [1])"},
      {R"({ "StatDatas": { "Name": "x" } })",
       R"(Config/GameConfig.json, key "StatDatas": expected a list of objects, [{ ... }, ...], found {"Name":"x"})"},
      {R"({ "StatDatas": [ {}, 7 ] })", R"(Config/GameConfig.json, key "StatDatas[1]": expected an object ({ ... }), found 7)"},
      {R"({ "StatDatas": [ { "HeroStat": "Speed" } ] })",
       R"(Config/GameConfig.json, key "StatDatas[0].HeroStat": expected one of ShapeDamageMult, PerfectShapeDamageMult, HP, Luck, Coin, Lifesteal, found "Speed")"},
      {R"({ "StatDatas": [ { "Icon": "Icons/none" } ] })",
       R"(Config/GameConfig.json, key "StatDatas[0].Icon": nothing is registered at the resource path "Icons/none")"},
      {R"({ "StartingHeroStats": [ { "HeroStat": "HP", "Vaule": 3 } ] })",
       R"(Config/GameConfig.json, key "StartingHeroStats[0].Vaule": unknown key (misspelt, or a field this asset does not have))"},
      {R"({ "StartingHeroStats": [ { "HeroStat": "Luck", "Value": 1 } ] })",
       R"(Config/GameConfig.json, key "StartingHeroStats": has no HP entry (the hero's starting health))"},
      {R"({ "StartingHeroStats": [] })",
       R"(Config/GameConfig.json, key "StartingHeroStats": has no HP entry (the hero's starting health))"},
      {R"({ "Languages": [ { "SystemLanguage": "Klingon" } ] })",
       R"(Config/GameConfig.json, key "Languages[0].SystemLanguage": expected a language name such as "English" or "German", found "Klingon")"},
      {R"({ "Bodies": [ "test_a", "no_such_body" ] })",
       R"(Config/GameConfig.json, key "Bodies[1]": no template with the id "no_such_body" is registered)"},
      {R"({ "UnlockTechTreeAt": 6, })", "Config/GameConfig.json, line 1, column 26: syntax error while parsing object key"},
      {"{\n  \"a\": 1\n  \"b\": 2\n}", "Config/GameConfig.json, line 3, column 5: syntax error while parsing object"},
      {"", "Config/GameConfig.json, line 1, column 1: syntax error while parsing value"},
      {"{\n  \"TapAndHoldDelay\": 1e999\n}", "Config/GameConfig.json, line 2, column 26: number overflow parsing '1e999'"},
      {"{ \"Glyphs\": [ [ -2e308 ] ] }", "Config/GameConfig.json, line 1, column 22: number overflow parsing '-2e308'"},
      {R"([1, 2])", "Config/GameConfig.json: expected an object ({ ... }) at the top level, found [1,2]"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ErrorOf(text).substr(0, std::string(expected).size()), expected);
  }
}

// ---- the shared caches ----------------------------------------------------------------------

std::shared_ptr<PrefabConfig> Prefabs(const char* text) { return ReadConfigAsset<PrefabConfig>(text, "Config/PrefabConfig.json"); }

TEST(PrefabConfig, LaterEntriesOfAnIdWinAndTheCacheOutlivesTheAsset) {
  // The pointer is a temporary that goes at the end of this statement, so the look-ups below use
  // the static cache that Initialize filled. Within one asset the second pc_hero entry replaces
  // the first; the templates of the two are not joined.
  Prefabs(R"({ "prefabs": [ { "id": "pc_hero", "prefabs": ["test_a"] }, { "id": "pc_hero", "prefabs": ["test_b"] } ] })")
      ->Initialize();
  ASSERT_NE(PrefabConfig::GetPrefab("pc_hero"), nullptr);
  EXPECT_EQ(PrefabConfig::GetPrefab("pc_hero")->id, "test_b");

  // Another scene's asset replaces only the ids it lists; the rest stay.
  Prefabs(R"({ "prefabs": [ { "id": "pc_other", "prefabs": ["test_a"] } ] })")->Initialize();
  EXPECT_EQ(PrefabConfig::GetPrefab("pc_hero")->id, "test_b");
  EXPECT_EQ(PrefabConfig::GetPrefab("pc_other")->id, "test_a");
}

TEST(PrefabConfig, UnknownOrEmptyIdsLogAndGiveNull) {
  // pc_empty is listed without templates and pc_never_registered is not listed at all, yet both
  // give the same result. The cache is static and these tests do not clear it, so ids that two
  // tests share would mix.
  Prefabs(R"({ "prefabs": [ { "id": "pc_empty", "prefabs": [] } ] })")->Initialize();
  for (const char* id : {"pc_empty", "pc_never_registered"}) {
    eng::LogCapture log;
    EXPECT_EQ(PrefabConfig::GetPrefab(id), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, std::string("Can't find prefab id or prefab reference : ") + id));
  }
}

TEST(PrefabConfig, DrawsEveryTemplateOfAnId) {
  Prefabs(R"({ "prefabs": [ { "id": "pc_mixed", "prefabs": ["test_a", "test_b"] } ] })")->Initialize();
  std::map<std::string, int> seen;
  // An even choice between two templates gives about 100 each in 200 draws. The bound of 50 lies
  // about seven standard deviations below that, so chance alone will hardly fail the test.
  for (int i = 0; i < 200; ++i) ++seen[PrefabConfig::GetPrefab("pc_mixed")->id];
  EXPECT_GT(seen["test_a"], 50);
  EXPECT_GT(seen["test_b"], 50);
}

TEST(ContextUIAndAudioConfig, LookUpsAndSharedEntries) {
  auto panels = ReadConfigAsset<ContextUIConfig>(R"({ "map": [ { "id": "cu_panel", "ContextUi": "test_a" } ] })",
                                                 "Config/ContextUIConfig.json");
  panels->Initialize();
  ASSERT_NE(ContextUIConfig::GetContextUI("cu_panel"), nullptr);
  EXPECT_EQ(ContextUIConfig::GetContextUI("cu_panel")->ContextUi->id, "test_a");
  EXPECT_EQ(ContextUIConfig::GetContextUI("cu_missing"), nullptr);

  auto audio = ReadConfigAsset<AudioConfig>(R"({ "AudioClips": [ { "id": "au_click", "index": 2 } ] })",
                                            "Config/AudioConfig.json");
  audio->Initialize();
  EXPECT_TRUE(AudioConfig::ContainsAudio("au_click"));
  EXPECT_FALSE(AudioConfig::ContainsAudio("au_missing"));
  // The audio controller moves `index` as it cycles; the asset's entry and the cache's are one.
  AudioConfig::GetAudio("au_click")->index = 5;
  EXPECT_EQ(audio->AudioClips[0]->index, 5);

  try {
    ReadConfigAsset<AudioConfig>(R"({ "AudioClips": [ { "id": "x", "audioClip": ["Audio/none"] } ] })",
                                 "Config/AudioConfig.json");
    ADD_FAILURE() << "an unregistered clip must not load";
  } catch (const ConfigError& e) {
    EXPECT_STREQ(e.what(),
                 R"(Config/AudioConfig.json, key "AudioClips[0].audioClip[0]": no sound clip is registered at "Audio/none")");
  }
}

// ---- the effect pool ------------------------------------------------------------------------

class VFXPool : public testing_support::EngineTest {
 protected:
  // Each test gets a new config after the base class has set up, so pool and count start afresh:
  // the sweep test relies on count being exactly the number of its own spawns.
  void SetUp() override {
    EngineTest::SetUp();
    vfx = ReadConfigAsset<VFXConfig>(R"({ "map": [ { "id": "fx_spark", "prefabs": ["test_spark"] },
                                                   { "id": "fx_other", "prefabs": ["test_a"] } ] })",
                                     "Config/VFXConfig.json");
    vfx->Initialize();
  }
  std::shared_ptr<VFXConfig> vfx;
};

TEST_F(VFXPool, ReusesAFinishedInstanceAndAddsOneWhileThePreviousPlays) {
  eng::GameObject* first = vfx->Spawn("fx_spark", eng::Vec3(1.0f, 0.0f, 0.0f));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->transform()->position(), eng::Vec3(1.0f, 0.0f, 0.0f));

  // The active first is left alone and the pool grows to two. The third call then finds first
  // inactive and reuses it, moved to the new position and switched on again.
  eng::GameObject* second = vfx->Spawn("fx_spark", eng::Vec3(2.0f, 0.0f, 0.0f));
  EXPECT_NE(second, first) << "the first is still playing";

  first->SetActive(false);  // finished effects deactivate themselves
  eng::GameObject* third = vfx->Spawn("fx_spark", eng::Vec3(3.0f, 0.0f, 0.0f));
  EXPECT_EQ(third, first);
  EXPECT_TRUE(third->activeSelf());
  EXPECT_EQ(third->transform()->position(), eng::Vec3(3.0f, 0.0f, 0.0f));
  EXPECT_EQ(vfx->pool["fx_spark"].size(), 2u);

  // With several finished, the earliest made is reused first.
  second->SetActive(false);
  // second was switched off before first, yet first must be handed out first: the order of
  // creation decides, not the order of finishing.
  first->SetActive(false);
  EXPECT_EQ(vfx->Spawn("fx_spark", eng::Vec3(0.0f)), first);
  EXPECT_EQ(vfx->Spawn("fx_spark", eng::Vec3(0.0f)), second);
  EXPECT_EQ(vfx->pool["fx_spark"].size(), 2u);
}

TEST_F(VFXPool, AfterASceneChangeASpawnMakesAFreshInstance) {
  eng::SceneManager::Register("VfxPoolScene", 900, [](eng::Scene&) {});
  eng::GameObject* old = vfx->Spawn("fx_spark", eng::Vec3(0.0f));
  // The Ref tells whether the object still exists; the raw pointer old cannot, and must not be
  // used after the scene change.
  eng::Ref<eng::GameObject> oldRef = old;
  // Switched off, this instance would be the one to reuse, so the later spawn must notice that it
  // is gone and not merely that it is busy.
  old->SetActive(false);
  eng::Runtime::Get().LoadSceneNow(900);
  ASSERT_FALSE(oldRef) << "effects belong to the scene they were made in";

  eng::GameObject* fresh = vfx->Spawn("fx_spark", eng::Vec3(0.0f));
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeSelf());
  EXPECT_EQ(fresh->scene(), &eng::SceneManager::GetActiveScene());
}

TEST_F(VFXPool, DeadEntriesOfTheSpawnedIdAreSweptEveryHundredSpawns) {
  // Two dead entries per id.
  for (const char* id : {"fx_spark", "fx_other"})
    for (int i = 0; i < 2; ++i) eng::DestroyImmediate(vfx->Spawn(id, eng::Vec3(0.0f)));
  ASSERT_EQ(vfx->count, 4);
  eng::GameObject* live = vfx->Spawn("fx_other", eng::Vec3(0.0f));  // keeps being reused below
  live->SetActive(false);
  // Spawning and switching off the same object raises count without growing the pool, so the two
  // dead entries and the live one are still there when count reaches kSweepEvery.
  while (vfx->count < VFXConfig::kSweepEvery) {
    vfx->Spawn("fx_other", eng::Vec3(0.0f))->SetActive(false);
  }
  EXPECT_EQ(vfx->pool["fx_other"].size(), 3u) << "no sweep before the 101st spawn";

  // count stands at the limit, so this call sweeps the id it spawns and sets count back to 0. Only
  // the live entry stays in fx_other. fx_spark keeps its dead entries until a sweep falls on one
  // of its own spawns.
  vfx->Spawn("fx_other", eng::Vec3(0.0f));
  EXPECT_EQ(vfx->count, 0);
  EXPECT_EQ(vfx->pool["fx_other"].size(), 1u) << "the dead entries of the spawned id are gone";
  EXPECT_EQ(vfx->pool["fx_spark"].size(), 2u) << "other ids wait for their own sweep";
}

TEST_F(VFXPool, AnIdWithoutTemplatesIsAnErrorNotACrash) {
  eng::LogCapture log;
  EXPECT_EQ(vfx->Spawn("fx_unregistered", eng::Vec3(0.0f)), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "fx_unregistered"));
}

// ---- the library and the check ----------------------------------------------------------------

ConfigLibrary::TextSource Serve(std::map<std::string, std::string> files) {
  // The map is captured by copy, so the source stays usable after Serve returns. A path that is
  // not in the map gives nullopt, the sign of a missing file, which differs from an empty text.
  // Paths carry no extension, though the error messages add .json.
  return [files](const std::string& path) -> std::optional<std::string> {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
}

TEST(ConfigLibrary, AFileThatDoesNotReadLeavesItsAssetNewAndTheOthersLoad) {
  ConfigLibrary library;
  eng::LogCapture log;
  // GameConfig is present but malformed; Glyphs and AudioConfig are left out. Those make the three
  // expected errors, while the other four files read.
  library.Load(Serve({{"Config/GameConfig", R"({ "UnlockTechTreeAt": "soon" })"},
                      {"Config/PrefabConfig", R"({ "prefabs": [ { "id": "lib_a", "prefabs": ["test_a"] } ] })"},
                      {"Config/VFXConfig", "{}"},
                      {"Config/ContextUIConfig", "{}"},
                      {"Config/DialogDataManager", "{}"}}));
  ASSERT_EQ(library.LoadErrors().size(), 3u);
  // The errors do not follow the map's sorted keys, where AudioConfig would come before
  // GameConfig; they keep the library's own order.
  EXPECT_EQ(library.LoadErrors()[0].source(), "Config/GameConfig.json");
  EXPECT_EQ(library.LoadErrors()[0].key(), "UnlockTechTreeAt");
  EXPECT_STREQ(library.LoadErrors()[1].what(), "Config/Glyphs.json: the file is missing");
  EXPECT_STREQ(library.LoadErrors()[2].what(), "Config/AudioConfig.json: the file is missing");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Config/GameConfig.json"));
  // 6 is the value of a new asset: after a failed read the pointer still holds a usable config
  // instead of null.
  EXPECT_EQ(library.gameConfig->UnlockTechTreeAt, 6);
  EXPECT_EQ(library.prefabConfig->prefabs.size(), 1u);
  EXPECT_EQ(library.SceneAssets().size(), 6u);
}

TEST(ConfigCheck, ReportsIdsTheGameConfigNamesThatNoAssetDefines) {
  DataCheckReport report;
  CheckConfigAssets(report, Serve({{"Config/GameConfig", R"({ "HighlightVFX": "glow", "ArrowIndicatorPrefab": "lib_a",
                                                              "HarvestableLayer": 512, "EnemyLayer": ["Enemy"],
                                                              "EnvironmentWallLayer": ["EnvironmentWall", "Environment"],
                                                              "StartingHeroStats": [ { "HeroStat": "HP", "Value": 100 } ],
                                                              "HeroTakeDamageDistance": 2,
                                                              "Languages": [ { "Name": "English", "Code": "EN" } ] })"},
                                   {"Config/PrefabConfig", R"({ "prefabs": [ { "id": "lib_a", "prefabs": ["test_a"] } ] })"},
                                   {"Config/VFXConfig", "{}"},
                                   {"Config/ContextUIConfig", "{}"},
                                   {"Config/AudioConfig", "{}"},
                                   {"Config/DialogDataManager", "{}"},
                                   {"Config/Glyphs", R"({ "ListenedGlyphs": [ { "Id": "v", "Points": [[0, 1], [1, 0], [2, 1]] } ] })"},
                                   {"Data/Localization/LOCALIZATION_EN", "x"}}));
  ASSERT_EQ(report.problems.size(), 1u);
  EXPECT_EQ(report.problems[0], R"(Config/GameConfig.json, key "HighlightVFX": "glow" is not an id of VFXConfig)");
}

TEST(ConfigCheck, TheHeroNeedsItsStartingHealthAnAttackDistanceAndTheBaseWorldItsLayers) {
  DataCheckReport report;
  CheckConfigAssets(report, Serve({{"Config/GameConfig", R"({ "Languages": [ { "Name": "English", "Code": "EN" } ],
                                                              "EnemyLayer": [] })"},
                                   {"Config/PrefabConfig", "{}"},
                                   {"Config/VFXConfig", "{}"},
                                   {"Config/ContextUIConfig", "{}"},
                                   {"Config/AudioConfig", "{}"},
                                   {"Config/DialogDataManager", "{}"},
                                   {"Config/Glyphs", R"({ "ListenedGlyphs": [ { "Id": "v", "Points": [[0, 1], [1, 0], [2, 1]] } ] })"},
                                   {"Data/Localization/LOCALIZATION_EN", "x"}}));
  EXPECT_EQ(report.problems, (std::vector<std::string>{
                                 R"(Config/GameConfig.json, key "StartingHeroStats": has no HP entry (the hero's starting health))",
                                 R"(Config/GameConfig.json, key "HarvestableLayer": names no layer (its queries would find nothing))",
                                 R"(Config/GameConfig.json, key "EnemyLayer": names no layer (its queries would find nothing))",
                                 R"(Config/GameConfig.json, key "EnvironmentWallLayer": names no layer (its queries would find nothing))",
                                 R"(Config/GameConfig.json, key "HeroTakeDamageDistance": must be above 0 (melee units attack from within it))"}));
}

TEST(ConfigCheck, TheShippedAssetsAreSound) {
  content::RegisterGameSounds();  // the audio configuration names the synthesised clips
  DataCheckReport report;
  CheckConfigAssets(report);
  EXPECT_TRUE(report.ok()) << report.problems.front();
  // The base world's queries look at the named layers.
  auto config = ReadConfigAsset<GameConfig>(*eng::Resources::LoadText("Config/GameConfig"), "Config/GameConfig.json");
  EXPECT_EQ(config->HarvestableLayer, eng::LayerMask::GetMask({"Harvestable"}));
  EXPECT_EQ(config->EnemyLayer, eng::LayerMask::GetMask({"Enemy"}));
  EXPECT_EQ(config->EnvironmentWallLayer, eng::LayerMask::GetMask({"EnvironmentWall"}));
}

}  // namespace
