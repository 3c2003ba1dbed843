#pragma once

#include "storage/schema.h"

namespace vantorel::platform::film {

/// Of the film and the print database alike. Only the profile fetcher uses "time_keys" and "instance".
inline Schema schema() {
  const Schema::Column index{"index", "INTEGER", "UNIQUE PRIMARY KEY"};
  const Schema::Column instance_id{"instance_id", "INTEGER"};
  const Schema::Column updated_at{"updated_at", "INTEGER"};
  const Schema::Column hash{"hash", "INTEGER"};
  return {
      .tables = {{"profiles",
                  {index,
                   {"ordered_index", "INTEGER"},
                   updated_at,
                   {"id", "TEXT"},
                   {"caption", "TEXT"},
                   hash,
                   {"revision", "INTEGER"},
                   {"is_actual", "INTEGER", "DEFAULT 1"},
                   {"data", "BLOB"},
                   {"db_version", "INTEGER", "DEFAULT 0"},
                   {"is_published", "INTEGER", "DEFAULT 0"},
                   {"is_video_enabled", "INTEGER", "DEFAULT 1"},
                   {"is_photo_enabled", "INTEGER", "DEFAULT 1"},
                   {"color_type", "INTEGER", "DEFAULT 0"},
                   {"film_type", "INTEGER", "DEFAULT 0"}}},
                 {"time_keys", {index, instance_id, updated_at, hash, {"time", "INTEGER"}}},
                 {"instance", {index, instance_id, updated_at, hash}}},
      .indexes = {{"idx_profiles_table_id", "profiles (id, revision)", true},
                  {"idx_profiles_table_ordered_index", "profiles (ordered_index)"},
                  {"idx_profiles_table_hash", "profiles (hash)"},
                  {"idx_profiles_table_db_version", "profiles (db_version)"},
                  {"idx_profiles_actual", "profiles (hash, is_actual, db_version)"},
                  {"idx_time_keys_time", "time_keys (instance_id, time)"},
                  {"idx_instance", R"(instance ("index"))"},
                  {"idx_instance_hash", "instance (hash)"}},
  };
}

}  // namespace vantorel::platform::film
