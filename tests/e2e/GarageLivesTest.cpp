// The garage in the real game shows the car's lives as the race's hearts, with a note
// when they cannot win all three stars.
#include "tests/e2e/E2eGame.h"

#include "content/art/ArtResources.h"
#include "content/scene/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/resources/Resources.h"
#include "engine/world/World.h"
#include "game/garage/C_Menu_Cars.h"
#include "game/garage/C_Menu_LivesNote.h"
#include "game/garage/C_Menu_UI_Skills.h"

#include <gtest/gtest.h>

namespace {

namespace names = content::names;
using e2e::E2eGame;

TEST(GarageLives, HeartsAndANoteForCarsThatCannotWinThreeStars) {
    E2eGame game(E2eGame::headlessOptions(E2eGame::freshDataDir()));
    game.waitSettled();
    const C_Menu_UI_Skills& skills = *C_Menu_UI_Skills::mc_this;
    EXPECT_EQ(skills.mmh_spRenLifes[0]->sprite(),
              game.world().resources().sprite(content::kHeartPath));
    EXPECT_EQ(skills.mmh_spRenLifes[1]->sprite(),
              game.world().resources().sprite(content::kHeartOffPath));
    const engine::TextLabel& note = *skills.gameObject().getComponent<C_Menu_LivesNote>()->mh_text;
    // Cars 0 to 2 have one life, 3 to 5 two, the others three or more.
    const struct {
        int car;
        const char* note;
    } cases[] = {{0, "1 life:\n1 star at most"}, {3, "2 lives:\n2 stars at most"}, {6, ""}};
    for (const auto& c : cases) {
        while (C_Menu_Cars::m_carPrevire < c.car) {
            game.tap(names::kButRigth);
        }
        ASSERT_EQ(C_Menu_Cars::m_carPrevire, c.car);
        EXPECT_EQ(note.text(), c.note) << c.car;
    }
}

} // namespace
