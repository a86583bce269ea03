// The start-up scene's manager: on the very first launch it shows the terms panel and waits for
// the player to accept; then (or at once on later launches) it counts the launch, waits a second
// and loads the first-launch scene or the main menu while the progress bar follows the load.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine_scene.h"
#include "platform/engine_ui.h"

namespace rr {

class Loading_Manager : public Component {
public:
    ProgressBar* slider = nullptr;
    GameObject* conditionsPanel = nullptr;
    int32_t gamesForShowADS = 2;

    void ShowConditions();
    void HideConditions();
    void DefaultLoad();  // the terms panel's accept
    Routine ChooseLoading();
    Routine LoadFirstLaunch();
    Routine LoadMainMenu();
    void CheckNumberLaunch();
    void Open_TermsAndConditions();
    void Open_PrivacyPolicy();

    // Where the bar stands for a load's progress: a load reads 0.9 when it is ready to switch.
    static float BarValue(float progress);

protected:
    void Start() override;

private:
    Routine LoadWithProgress(const char* scene);

    std::shared_ptr<AsyncLoad> load_;
};

}  // namespace rr
