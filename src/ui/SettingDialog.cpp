/*
 * Fills the dialog from the player record on opening and wires its buttons to the click methods.
 * The sound and vibration clicks send an event and leave the flip to its receiver, while the
 * fast-moves click changes and saves the record itself; all three then redraw the marks from the
 * record. The home and rating clicks open another panel before closing this one, and the mail and
 * page links leave the dialog open.
 */
#include "ui/SettingDialog.h"

#include <string>
#include <vector>

#include "bridge/AndroidUnits.h"
#include "bridge/EventParamType.h"
#include "bridge/FireBaseAnalyticConst.h"
#include "bridge/GameFireBaseReport.h"
#include "core/GameContext.h"
#include "core/GameManager.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/EventBus.h"
#include "platform/PanelManager.h"
#include "state/AudioConst.h"
#include "state/AudioManager.h"
#include "state/GameEvents.h"
#include "state/GameModel.h"
#include "state/GameSettings.h"
#include "state/GameStart.h"
#include "ui/AppraisalPanel.h"
#include "ui/HomePanel.h"
#include "ui/FeedbackMail.h"
#include "bridge/FitPlate.h"

namespace Vesmora {

void SettingDialog::Register(PanelManager& panels, const ScreenContext& ctx) {
  // The factory keeps its own copy of ctx, which is only a pair of references: the caller's struct
  // may go, but the game and settings behind it must outlive the registration.
  panels.Register(kName, kName, [ctx] { return std::make_unique<SettingDialog>(ctx); });
}

void SettingDialog::OnOpen(std::shared_ptr<PanelData> data) {
  auto record = std::dynamic_pointer_cast<SettingDialogData>(data);
  // Opened without data, or with data of another type, the cast gives null and the home button is
  // hidden.
  SetShown(Ref("HomeBtn"), record && record->ShowHomeBtn);
  RefreshMarks();
  const PlayerData& player = ctx_.game.model.Data();
  SetText(Ref("IDText"), "ID:" + player.Id);
  SetText(Ref("Version"), "Vesmora Puzzle_" + ctx_.settings.appVersion);
  FitPlate(Ref("BG"), ctx_.game.start.gEnumDeviceType);

  OnClick(Ref("VoiceButton"), [this] { VoiceClick(); });
  OnClick(Ref("Vibration"), [this] { VibrationClick(); });
  OnClick(Ref("FastMoves"), [this] { FastMovesClick(); });
  OnClick(Ref("HomeBtn"), [this] { HomeClick(); });
  OnClick(Ref("RateUs"), [this] { RateClick(); });
  OnClick(Ref("Feedback"), [this] { FeedbackClick(); });
  OnClick(Ref("Services"), [this] { ctx_.game.engine.GetDevice().OpenURL(ctx_.settings.termsUrl); });
  OnClick(Ref("Policy"), [this] { ctx_.game.engine.GetDevice().OpenURL(ctx_.settings.privacyUrl); });
  OnClick(Ref("BtnClose"), [this] { Close(); });
}

void SettingDialog::RefreshMarks() {
  const PlayerData& player = ctx_.game.model.Data();
  // Each mark shows the off state, hence the negation: OpenedAudio false puts the ban mark over
  // the voice button.
  SetShown(Ref("VoiceBan"), !player.OpenedAudio);
  SetShown(Ref("VibrationBan"), !player.OpenedShake);
  SetShown(Ref("FastMovesBan"), !player.FastMoves);
}

// The click comes before the flip: switching sound off still clicks, switching it on is silent.
void SettingDialog::VoiceClick() {
  ctx_.game.audio.PlaySound(AudioConst::ButtonClick);
  // Nothing is flipped here. RefreshMarks reads the record straight after Send, so the mark is
  // right only when the event's receiver has changed OpenedAudio by then.
  ctx_.game.engine.Events().Send(Id(GameEvent::UpdateAudioSetting));
  RefreshMarks();
}

void SettingDialog::VibrationClick() {
  ctx_.game.audio.PlaySound(AudioConst::ButtonClick);
  ctx_.game.engine.Events().Send(Id(GameEvent::UpdateShakeSetting));
  RefreshMarks();
}

// Halves ball flights and the finished-tube delay; kept in the record like the other switches.
void SettingDialog::FastMovesClick() {
  ctx_.game.audio.PlaySound(AudioConst::ButtonClick);
  PlayerData& player = ctx_.game.model.Data();
  // The reference points into the model's own record, so the flip counts at once and SaveData
  // writes it out.
  player.FastMoves = !player.FastMoves;
  ctx_.game.model.SaveData();
  RefreshMarks();
}

void SettingDialog::HomeClick() {
  ctx_.game.audio.PlaySound(AudioConst::ButtonClick);
  ctx_.game.engine.Panels().Open(HomePanel::kName, Layer::Common);
  ctx_.game.manager.gamePause = true;
  // Name, value and type are lists matched by position; level 12 goes out as the text "12" marked
  // Int.
  ctx_.game.report.ReportEvent(FireBaseAnalyticConst::QuitHome, {FireBaseAnalyticConst::level},
                               std::vector<std::string>{std::to_string(ctx_.game.model.Data().CurrentLevel)},
                               {EventParamType::Int});
  Close();
}

void SettingDialog::RateClick() {
  ctx_.game.audio.PlaySound(AudioConst::ButtonClick);
  ctx_.game.engine.Panels().Open(AppraisalPanel::kName, Layer::PopUI);
  Close();
}

void SettingDialog::FeedbackClick() {
  ctx_.game.audio.PlaySound(AudioConst::ButtonClick);
  const std::string uri = FeedbackMailUri(ctx_.settings.feedbackMail, ctx_.settings.appVersion,
                                          ctx_.game.model.Data().Id, ctx_.game.bridge.GetUUID());
  ctx_.game.engine.GetDevice().OpenURL(uri);
}

}  // namespace Vesmora
