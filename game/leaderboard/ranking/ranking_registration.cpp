/*
 * Ties the text names of template fields to the members of the ranking classes, so loaded content
 * can fill them in. Each block below fills the field table of one class with name and
 * member-pointer pairs, and the two popups first add the fields that popups share. One field, a
 * curve, goes through a pair of conversion functions instead of a member pointer.
 * RegisterLeaderboardRankingComponents then names each described component, along with the country
 * settings asset.
 */
#include "game/leaderboard/ranking/ranking_registration.h"

#include "game/leaderboard/ranking/country_code.h"
#include "game/leaderboard/ranking/country_view.h"
#include "game/leaderboard/ranking/handle_icon_facebook.h"
#include "game/leaderboard/ranking/leaderboard_element.h"
#include "game/leaderboard/ranking/popup_enter_name.h"
#include "game/leaderboard/ranking/popup_leaderboard.h"
#include "game/popups/popup_registration.h"
#include "platform/assets/component_registration.h"
#include "framework/tween/ease/interpolator_fields.h"
#include "platform/assets/object_codecs.h"

// ElementColor is a plain group of colours nested in the popup, not a component, so it is
// described by a function overload and has no line in the registration function at the end.
void DescribeFields(Engine::FieldTable<PopupLeaderboard::ElementColor>& fields) {
  using ElementColor = PopupLeaderboard::ElementColor;
  // The quoted name and the member are tied only by this pair. Renaming a member leaves the string
  // as it was, so a spelling such as "colorBoder" may change only together with the content that
  // uses it.
  fields.Add("colorBackground", &ElementColor::colorBackground)
      .Add("colorOverlay", &ElementColor::colorOverlay)
      .Add("colorBoder", &ElementColor::colorBoder)
      .Add("colorHeader", &ElementColor::colorHeader)
      .Add("colorText", &ElementColor::colorText);
}

ZELVANE_COMPONENT(HandleIconFacebook) {
  fields.Add("imgFacebook", &HandleIconFacebook::imgFacebook)
      .Add("colorUnslect", &HandleIconFacebook::colorUnslect)
      .Add("colorSlected", &HandleIconFacebook::colorSlected);
}

ZELVANE_COMPONENT(LeaderboardElement) {
  // Names need to be distinct only within one class: txtRank also appears in the PopupLeaderboard
  // table, bound to a different member.
  fields.Add("txtRank", &LeaderboardElement::txtRank)
      .Add("imgCountry", &LeaderboardElement::imgCountry)
      .Add("txtUserName", &LeaderboardElement::txtUserName)
      .Add("txtScore", &LeaderboardElement::txtScore)
      .Add("imgForcegound", &LeaderboardElement::imgForcegound)
      .Add("imgOverlay1", &LeaderboardElement::imgOverlay1)
      .Add("imgOverlay2", &LeaderboardElement::imgOverlay2)
      .Add("you", &LeaderboardElement::you)
      .Add("imgHeader", &LeaderboardElement::imgHeader)
      .Add("imgCircleRank", &LeaderboardElement::imgCircleRank)
      .Add("decor", &LeaderboardElement::decor);
}

ZELVANE_COMPONENT(CountryView) {
  fields.Add("countryIcon", &CountryView::countryIcon)
      .Add("countryName", &CountryView::countryName)
      .Add("selectedHightLight", &CountryView::selectedHightLight)
      .Add("btnSelect", &CountryView::btnSelect);
}

ZELVANE_COMPONENT(PopupEnterName) {
  // Adds the shared popup fields to the same table before this popup's own.
  AddPopupFields(fields);
  fields.Add("countryCode", &PopupEnterName::countryCode)
      .Add("elementPrefab", &PopupEnterName::elementPrefab)
      .Add("btnSpriteLocked", &PopupEnterName::btnSpriteLocked)
      .Add("ipfEnterName", &PopupEnterName::ipfEnterName)
      .Add("btnCountry", &PopupEnterName::btnCountry)
      .Add("btnOk", &PopupEnterName::btnOk)
      .Add("scroller", &PopupEnterName::scroller)
      .Add("txtWarning", &PopupEnterName::txtWarning)
      .Add("imgCurrentCountryIcon", &PopupEnterName::imgCurrentCountryIcon)
      .Add("txtCurrentCountryName", &PopupEnterName::txtCurrentCountryName)
      .Add("block", &PopupEnterName::block)
      .Add("selectCountryPopup", &PopupEnterName::selectCountryPopup)
      .Add("container", &PopupEnterName::container);
}

ZELVANE_COMPONENT(PopupLeaderboard) {
  AddPopupFields(fields);
  fields.Add("countryCode", &PopupLeaderboard::countryCode)
      .Add("btnNextPage", &PopupLeaderboard::btnNextPage)
      .Add("btnBackPage", &PopupLeaderboard::btnBackPage)
      .Add("btnWorld", &PopupLeaderboard::btnWorld)
      .Add("btnCountry", &PopupLeaderboard::btnCountry)
      .Add("btnFriend", &PopupLeaderboard::btnFriend)
      .Add("txtName", &PopupLeaderboard::txtName)
      .Add("txtRank", &PopupLeaderboard::txtRank)
      .Add("txtCurrentPage", &PopupLeaderboard::txtCurrentPage)
      .Add("content", &PopupLeaderboard::content)
      .Add("rankSlots", &PopupLeaderboard::rankSlots)
      .Add("colorRank1", &PopupLeaderboard::colorRank1)
      .Add("colorRank2", &PopupLeaderboard::colorRank2)
      .Add("colorRank3", &PopupLeaderboard::colorRank3)
      .Add("colorRankYou", &PopupLeaderboard::colorRankYou)
      .Add("colorOutRank", &PopupLeaderboard::colorOutRank)
      .Add("txtWarning", &PopupLeaderboard::txtWarning)
      .Add("block", &PopupLeaderboard::block)
      .Add("nameTableLeaderboard", &PopupLeaderboard::nameTableLeaderboard)
      .Add(
          "displayRankCurve",
          [](const PopupLeaderboard& popup) {
            // Reads the curve out as tween keys, in the order the curve holds them; a curve
            // without keys gives an empty list.
            std::vector<Zelvane::Tween::CurveKey> keys;
            for (const Engine::Keyframe& k : popup.displayRankCurve.keys()) {
              // Values are matched by position: a key at time 0.5 with value 1 and tangents 0 and
              // 2 becomes {0.5, 1, 0, 2}. Only these four values are carried over.
              keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
            }
            return keys;
          },
          [](PopupLeaderboard& popup, std::vector<Zelvane::Tween::CurveKey> keys) {
            // The reverse conversion, with the same four values in the same order; both directions
            // must change together or a curve would not survive a round trip.
            std::vector<Engine::Keyframe> frames;
            for (const auto& k : keys) frames.emplace_back(k.time, k.value, k.inTangent, k.outTangent);
            // The keys are handed over in one call after the whole list is built, so the curve is
            // never set from a half-converted list.
            popup.displayRankCurve.SetKeys(std::move(frames));
          })
      .Add("spriteTabSelected", &PopupLeaderboard::spriteTabSelected)
      .Add("spriteTabNormal", &PopupLeaderboard::spriteTabNormal)
      .Add("colorTabTextSelected", &PopupLeaderboard::colorTabTextSelected)
      .Add("colorTabTextNormal", &PopupLeaderboard::colorTabTextNormal);
}

void RegisterLeaderboardRankingComponents() {
  // CountryCode is registered as a settings asset, unlike the five components after it. A new
  // component here needs both a field block above and a line in this list.
  ZELVANE_USE_SETTINGS_ASSET(CountryCode);
  ZELVANE_USE_COMPONENT(HandleIconFacebook);
  ZELVANE_USE_COMPONENT(LeaderboardElement);
  ZELVANE_USE_COMPONENT(CountryView);
  ZELVANE_USE_COMPONENT(PopupEnterName);
  ZELVANE_USE_COMPONENT(PopupLeaderboard);
}
