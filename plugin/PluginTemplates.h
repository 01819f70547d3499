#pragma once
// The plug-in's two object templates with their designer values, registered as
// resources: "_PellixManager" (the manager) and "_PellixSDKOnlyAdmob" (the
// ad-network-only manager with its Android ad unit ids).
namespace engine {
class Resources;
}

class PluginTemplates {
public:
    PluginTemplates() = delete;

    static void Register(engine::Resources& _resources);
};
