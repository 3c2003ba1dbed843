#pragma once

#include <ctime>

#include "storage/schema.h"

namespace vantorel::platform::camera {

/// Only the profile fetcher uses "formats"; what the panel offers as formats are the rows of "profiles".
inline Schema schema() {
  const Schema::Column id{"id", "TEXT", "PRIMARY KEY"};
  const Schema::Column name{"name", "TEXT"};
  const Schema::Column vendor_id{"vendor_id", "TEXT"};
  const Schema::Column is_published{"is_published", "INTEGER", "DEFAULT 0"};
  const Schema::Column updated_at{"updated_at", "INTEGER", "DEFAULT " + std::to_string(std::time(nullptr))};
  const Schema::Column data{"data", "BLOB"};
  return {
      .tables = {{"vendors", {id, name, is_published, updated_at, data}},
                 {"models", {id, name, vendor_id, is_published, updated_at, data}},
                 {"formats", {id, name, vendor_id, is_published, updated_at, data}},
                 {"profiles",
                  {id,
                   {"hash", "INTEGER", "DEFAULT 0"},
                   {"caption", "TEXT"},
                   is_published,
                   {"is_video_enabled", "INTEGER", "DEFAULT 0"},
                   {"is_photo_enabled", "INTEGER", "DEFAULT 0"},
                   {"db_version", "INTEGER", "DEFAULT 0"},
                   updated_at,
                   vendor_id,
                   {"model_id", "TEXT"},
                   {"format_id", "TEXT"},
                   {"revision", "INTEGER"},
                   data}}},
      .indexes = {{"idx_vendor_name", "vendors (name)"},
                  {"idx_model_name", "models (name)"},
                  {"idx_model_vendor_id", "models (vendor_id)"},
                  {"idx_format_name", "formats (name)"},
                  {"idx_format_vendor_id", "formats (vendor_id)"},
                  {"idx_profile_id", "profiles (vendor_id, model_id, format_id)", true},
                  {"idx_profile_caption", "profiles (caption)"},
                  {"idx_profiles_table_hash", "profiles (hash)"}},
  };
}

}  // namespace vantorel::platform::camera
