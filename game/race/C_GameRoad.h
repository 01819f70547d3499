#pragma once
// The road, the race's clock: its sequence Pull advances the car's speed each frame,
// zooms the camera out with the speed, scrolls the road surface and the scenery and
// reports the distance driven to the traffic; after the race it rolls the car out to a
// stop and shows the finish screen. The selected level picks one of three looks.
#include "engine/base/ProcessStatic.h"
#include "engine/core/Sequence.h"
#include "engine/render/Material.h"
#include "game/shell/A_Scena.h"

#include <array>

namespace engine {
class Camera;
class MeshRenderer;
} // namespace engine

class C_GameRoadType;

class C_GameRoad : public A_Scena {
public:
    static constexpr int kRoadTypeCount = 3;

    static inline engine::ProcessStatic<C_GameRoad*> mc_this{nullptr};

    // Designer-set: the race camera, the road surface and its three looks.
    engine::Camera* mh_cameraMain = nullptr;
    engine::MeshRenderer* mh_render = nullptr;
    std::array<engine::Material, kRoadTypeCount> mp_matRoad{};
    // Scroll position of the road texture; kept between races.
    float m_roadMetr = 0.0f;
    // Designer-set: the scenery of each look, in the order of mp_matRoad.
    std::array<C_GameRoadType*, kRoadTypeCount> mmc_roadType{};
    // Texture scroll per speed unit and second.
    static constexpr float m_speedRoadWorld = 0.00377f;
    static inline engine::ProcessStatic<int> m_roadIndexActive{0};
    // The scenery in use; none before the first activation.
    static inline engine::ProcessStatic<C_GameRoadType*> mc_roadType{nullptr};

    void f_Init() override;
    // Picks the look of the selected level; the road's own object keeps its activation.
    A_Scena* f_ActiveOn() override;
    void f_Reset() override;
    // Hides the scenery in use; the road's own object keeps its activation.
    void f_ActiveOff() override;
    // Starts the race clock.
    void f_Pull();
    float f_GetCameraSize() const;

    engine::Sequence Pull();

private:
    // Zoom, road scroll and the car's height for this frame's speed.
    void f_UpdateFrame();
    void f_SetCameraSize(float _size);
    // The road surface shows the scroll position.
    void f_ShowRoadMetr();
};
