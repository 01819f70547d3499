#include "game/race/A_GameRoadPart.h"

#include "engine/base/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/race/C_GameCar.h"
#include "game/shell/C_Constants.h"

#include <cmath>

namespace {
// Scenery move per second at speed coefficient 1.
constexpr float kSpeedScenery = -4.7f;
constexpr float kPieceStartB = 20.0f;
// A piece below this local y jumps up by kPieceJump.
constexpr float kPieceBottom = -21.0f;
constexpr float kPieceJump = 40.0f;
constexpr float kCarBotFactor = 0.4f;

void setLocalY(engine::Transform& _trans, float _y) {
    engine::Vec3 position = _trans.localPosition();
    position.y = _y;
    _trans.setLocalPosition(position);
}
} // namespace

void A_GameRoadPart::f_Reset() {
    gameObject().setActive(true);
    setLocalY(*mh_trans_A, 0.0f);
    setLocalY(*mh_trans_B, kPieceStartB);
}

float A_GameRoadPart::f_Moving() {
    m_widthMetr = engine::Clock::deltaTime() *
                  (C_GameCar::m_speedCur / C_Constants::kSpeedWorldMax) * kSpeedScenery;
    f_MovePiece(*mh_trans_A);
    f_MovePiece(*mh_trans_B);
    return -m_widthMetr;
}

float A_GameRoadPart::f_GetSpeedCarBot() {
    return m_widthMetr * kCarBotFactor;
}

void A_GameRoadPart::f_MovePiece(engine::Transform& _piece) {
    // Along the piece's own y axis.
    // An upright piece, the designed case, needs no sine or cosine: sin(+-0) is the same
    // zero and cos(+-0) is exactly 1.
    const float angle = _piece.rotationZ() * engine::kDegToRad;
    const float sine = angle == 0.0f ? angle : std::sin(angle);
    const float cosine = angle == 0.0f ? 1.0f : std::cos(angle);
    _piece.translate({-sine * m_widthMetr, cosine * m_widthMetr, 0.0f});
    const float y = _piece.localPosition().y;
    if (y < kPieceBottom) {
        setLocalY(_piece, y + kPieceJump);
    }
}
