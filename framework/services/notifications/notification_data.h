// The schedule entries of the notification console: one channel each, a delay in minutes and the texts one of
// which is picked per scheduling. Fields are read from templates.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/assets/field_codec.h"
#include "platform/assets/field_table.h"

namespace Zelvane::Notification {

enum class TypeNoti { OnceTime = 0, Repeat = 1 };
ZELVANE_ENUM(TypeNoti, {"OnceTime", TypeNoti::OnceTime}, {"Repeat", TypeNoti::Repeat})

struct NotificationData {
  std::string title;
  std::string message;

  NotificationData() = default;
  NotificationData(std::string title, std::string message) : title(std::move(title)), message(std::move(message)) {}
};

inline void DescribeFields(Engine::FieldTable<NotificationData>& fields) {
  fields.Add("title", &NotificationData::title).Add("message", &NotificationData::message);
}

struct NotificationStuctureData {
  TypeNoti type = TypeNoti::OnceTime;  // one delivery, or repeating every `minute` minutes
  std::string chanel;                  // the channel id, also the entry's lookup key
  int minute = 1;                      // delay to the delivery and repeat interval
  bool autoSchedule = false;           // scheduled when the application goes to the background
  std::vector<NotificationData> datas;
};

inline void DescribeFields(Engine::FieldTable<NotificationStuctureData>& fields) {
  fields.Add("type", &NotificationStuctureData::type)
      .Add("chanel", &NotificationStuctureData::chanel)
      .Add("minute", &NotificationStuctureData::minute)
      .Add("autoSchedule", &NotificationStuctureData::autoSchedule)
      .Add("datas", &NotificationStuctureData::datas);
}

}  // namespace Zelvane::Notification
