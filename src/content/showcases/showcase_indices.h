// Build indices of the showcase and sample scenes: scenes that show one part of the game or the
// engine on its own (for screenshots, play-tests and the monkey), not reached from the game's
// own flow. The game's scenes take 0-99 (scene_kit.h); these take 100 and up, grouped by tens.
#pragma once

namespace content {

inline constexpr int kEngineSampleIndex = 100;
inline constexpr int kShowcaseIndex = 101;
inline constexpr int kEffectsShowcaseIndex = 110;
inline constexpr int kCombatShowcaseIndex = 112;
inline constexpr int kPhysicsSampleIndex = 120;
inline constexpr int kHarvestSampleIndex = 121;
inline constexpr int kWorkersSampleIndex = 122;
inline constexpr int kDialogShowcaseIndex = 130;
inline constexpr int kSettingsShowcaseIndex = 131;
inline constexpr int kQuestionShowcaseIndex = 132;
inline constexpr int kGlyphCardsShowcaseIndex = 140;
inline constexpr int kTechTreeShowcaseIndex = 141;
inline constexpr int kMenuShowcaseIndex = 142;
inline constexpr int kSkillChoiceShowcaseIndex = 150;
inline constexpr int kVictoryShowcaseIndex = 151;
inline constexpr int kDefeatShowcaseIndex = 152;
inline constexpr int kIslandWalkShowcaseIndex = 160;
inline constexpr int kIslandOverviewShowcaseIndex = 161;
inline constexpr int kIslandHudShowcaseIndex = 162;
inline constexpr int kBuildingLooksShowcaseIndex = 163;
inline constexpr int kIslandGrownShowcaseIndex = 164;
inline constexpr int kIslandConstructionShowcaseIndex = 165;
inline constexpr int kIslandPanelsShowcaseIndex = 167;
inline constexpr int kBuildingPanelShowcaseIndex = 170;  // and the three after it

}  // namespace content
