/*
 * Turns the platform's back key into one action at a time. Update takes the press, checks the
 * profile's click delay and block flags, starts the delay, then hands over to ActInPlay or
 * ActInLobby. Both walk a fixed chain of popup checks in which the first match uses up the press,
 * so the order of the checks is the order of closing. They share CloseProfilePopups, which play
 * reaches only when the pause popup is closed. The delay flag lives on the profile, and
 * PlayClickDelay clears it again.
 */
#include "lobby/back_key.h"

#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "lobby/lobby_controllers.h"
#include "lobby/menu_manager.h"
#include "profile/view_helpers.h"

namespace berrova {

namespace {

// The gift box closes by the key only once it shows one of its buttons (not while it opens).
bool GiftBoxShowsAButton(PlayerInfoManager& profile) {
    const StarRewardPopupViews& v = profile.Views().starRewardPopup;
    return view::IsActive(v.objOKButton) || view::IsActive(v.objCloseButton) || view::IsActive(v.objAdButton);
}

// The popups both places close first, in this order (the game services' screens stand over all
// of them): true when one was closed (or, for the gift
// box still opening, when the key stops there).
bool CloseProfilePopups(PlayerInfoManager& profile, MenuManager& menu, bool inPlay) {
    // This call closes and reports in one step, so unlike the popups below it needs no separate
    // check first.
    if (menu.CloseServicesScreen()) return true;
    if (menu.IsActivedResultPopup()) {
        menu.OnClickedHideResultPopupButton();
        return true;
    }
    if (profile.IsActivedErrorPopup()) {
        profile.HideErrorPopup();
        return true;
    }
    if (profile.IsActivedRewardStepPopup()) {
        profile.HideRewardStepPopup();
        return true;
    }
    if (profile.IsActivedGoldRewardPopup()) {
        profile.HideGoldRewardPopup();
        return true;
    }
    if (profile.IsActivedStarRewardPopup()) {
        // In play the gift box closes at once. In the lobby a press while no button shows does
        // nothing, yet true is still returned, so that nothing beneath the box closes instead.
        if (inPlay || GiftBoxShowsAButton(profile)) profile.OnClickedCloseStarReward();
        return true;
    }
    if (profile.IsActivedChargePopup()) {
        // While the black frame is up the charge popup stays open, but the press still counts as
        // used and goes no further down the chain.
        if (!menu.IsActiveFrameBlack()) profile.HideChargePopup();
        return true;
    }
    if (menu.IsActivedSharePopup()) {
        menu.HideFacebookSharePopup();
        return true;
    }
    if (menu.IsActivedMoreGamePopup()) {
        menu.OnClickedCloseMoreGame();
        return true;
    }
    if (profile.IsActivedItemAddPopup()) {
        profile.HideItemAddPopup(false);
        return true;
    }
    if (menu.IsActivedLangPopup()) {
        menu.OnClickedCloseLangPopup();
        return true;
    }
    return false;
}

}  // namespace

BackKey::BackKey(engine::Sequencer& sequencer) : engine::SequenceOwner(sequencer) {}

void BackKey::Update() {
    engine::Scene* scene = engine::Scene::Current();
    engine::Platform* platform = scene != nullptr ? scene->GetPlatform() : nullptr;
    PlayerInfoManager* profile = lobby::Profile();
    // The delay flag is kept on the profile, so without one there is nothing to limit the repeats
    // and the key does not act.
    if (platform == nullptr || profile == nullptr) return;
    // A press is taken every frame, so one made while the key may not act is dropped, not kept.
    const bool pressed = platform->ConsumeBackKey();
    // A held key counts as down in each frame; the delay flag alone turns that into one action per
    // kRepeatSeconds.
    const bool down = pressed || platform->IsBackKeyHeld();
    if (!down || profile->IsClickDelay() || profile->IsBackKeyBlock()) return;
    // The flag is set before the action is chosen, so a press that finds nothing to do also starts
    // the delay.
    profile->SetIsClickDelay(true);
    RestartSequence("PlayClickDelay", PlayClickDelay());
    if (profile->IsGaming()) {
        ActInPlay();
    } else {
        ActInLobby();
    }
}

engine::Sequence BackKey::PlayClickDelay() {
    // Counted in real time, not game time, so the delay also ends if game time stands still.
    co_await engine::WaitReal(kRepeatSeconds);
    // The profile is looked up again after the wait, because the one seen before it may be gone by
    // now.
    if (PlayerInfoManager* profile = lobby::Profile()) profile->SetIsClickDelay(false);
}

void BackKey::ActInPlay() {
    PlayerInfoManager* profile = lobby::Profile();
    MenuManager* menu = MenuManager::getInstance();
    UIManager* ui = lobby::Hud();
    GameMaster* game = lobby::Game();
    if (profile == nullptr || menu == nullptr || ui == nullptr || game == nullptr) return;
    if (ui->IsActivedPausePopup()) {
        // A tip opened from the pause popup is closed first. With both open, one press closes the
        // tip and the next one resumes play.
        if (ui->IsActivedTipPopup()) {
            game->OnClickedCloseTip();
        } else {
            game->OnClickedResumeButton();
        }
        return;
    }
    if (CloseProfilePopups(*profile, *menu, true)) return;
    if (menu->IsActivedEventPopup()) {
        // Closing the review prompt also opens the stage's info popup, so this press moves the
        // player on rather than back to the field.
        menu->OnClickedCloseReviewPopup();
    } else if (menu->IsActivedInfoPopup()) {
        menu->OnClickedCloseReadyInfoButton();
    } else if (menu->IsActivedInfoRankPopup()) {
        menu->OnClickedCloseReadyInfoRankButton();
    } else if (menu->IsActivedSavePopup()) {
        menu->OnClickedCloseSavePopup();
    } else if (ui->IsActivedTipPopup()) {
        game->OnClickedCloseTip();
    } else if (ui->IsActivedClearPopup() || ui->IsActivedRankClearPopup() || ui->IsActivedGameOverPopup()) {
        menu->OnClickStageEndButton();
    } else if (ui->IsActivedContinuePopup() || ui->IsActivedRankContinuePopup()) {
        game->OnClickedGiveUpButton();
    } else if (engine::SceneObject* button = game->objTutoFrameButton;
               game->isTutorialMission && ui->IsActivedTutorialFrame() && button != nullptr &&
               button->IsActiveInHierarchy() && button->button() != nullptr) {
        // The key stands in for a tap on the tutorial frame's button. If the button is hidden or
        // has no button part, the condition fails and the key pauses play instead.
        button->button()->Click();
    } else {
        game->OnClickedPauseButton();
    }
}

void BackKey::ActInLobby() {
    PlayerInfoManager* profile = lobby::Profile();
    MenuManager* menu = MenuManager::getInstance();
    // Unlike play, the lobby does not need the HUD or the game controller to be present.
    if (profile == nullptr || menu == nullptr) return;
    if (CloseProfilePopups(*profile, *menu, false)) return;
    if (SkinSelection* skins = lobby::Skins(); skins != nullptr && skins->IsActivedSelectSkinPopup()) {
        // The skin choice is the profile's popup over the map: its close keeps the choice.
        skins->OnClickedHideSelectSkinButton();
        return;
    }
    if (menu->IsActivedRewardPopup()) {
        // The daily bonus: everything closes with it.
        menu->OnClickClosePopupButton();
        return;
    }
    if (menu->IsActivedInfoRankPopup()) {
        menu->OnClickedHideInfoRankButton();
    } else if (menu->IsActivedSavePopup()) {
        menu->OnClickedCloseSavePopup();
    } else if (menu->IsActivedExitPopup()) {
        menu->OnClickClosePopupButton();
        // The exit question brought the hearts up when it was asked on the title, so closing it
        // there takes them away again. On the map they stay.
        if (menu->IsActiveTitleUI()) profile->HideHeartUI();
    } else if (menu->IsActivedRankSelectPopup()) {
        menu->OnClickedHideRankGameSelectButton();
    } else if (menu->IsActivedPopup()) {
        // The general check comes after the popups above that have a close of their own; placed
        // earlier, it could take their press.
        menu->OnClickClosePopupButton();
    } else if (menu->IsActiveTitleUI()) {
        // The title asks only once it waits for the touch.
        if (!menu->IsActiveTouchScreenText()) return;
        menu->ShowExitGamePopup();
        profile->ShowHeartUI();
    } else {
        menu->ShowExitGamePopup();
    }
}

}  // namespace berrova
