/*
 * Compile-time hero ids, so that code can name one hero without repeating the literal. The ids are
 * static members read straight from the struct; no object is needed. They are plain character
 * pointers, so == between two of them compares addresses, not text. To compare by content, turn
 * one side into a std::string or std::string_view first.
 */
#pragma once

namespace Corvane::Scripts::Util {

// The heroes' ids, for code that needs one particular hero.
struct WayriderConstants {
  // The ids are lower-case with hyphens, and a plain string comparison is exact, so the same id in
  // upper case or without hyphens does not match. A static constexpr member is implicitly inline,
  // so many source files can include this header without a separate definition.
  static constexpr const char* RukanId = "0943717c-e0c4-47b1-8bc2-8fc987bd1222";
  static constexpr const char* DolmakId = "7c433850-0728-4c6d-8ea4-73a5761808e9";
  static constexpr const char* QuorimId = "e5baecdd-f3f7-4926-ba9a-a9a8399e2d73";
  static constexpr const char* PyrelleId = "3e7e50ca-5903-4981-814f-c40c90d7a3fa";
  static constexpr const char* OrvaneId = "7cd777f1-b538-4a4d-87e5-122b6371048c";
  static constexpr const char* KeshelId = "f07ccc52-9754-47ed-a3b3-9d720480716a";
  static constexpr const char* HalderId = "6882e63e-ec60-46f5-8e84-06477d89be38";
  static constexpr const char* MirenId = "a47c56f3-c262-4b4e-bf78-a7e289be676c";
  static constexpr const char* VodrinId = "41235a94-466a-4eee-80b3-4a09df979b1a";
  static constexpr const char* SuleiId = "825ad1ae-f353-46fa-b879-05e7daeb09a6";
  static constexpr const char* NauviId = "db1ef94a-0f74-483a-b84b-598950317a03";
  static constexpr const char* SedrineId = "21cdc132-031b-4231-babd-a580aff73d7b";
  static constexpr const char* EzmarId = "b044bca0-bb7a-4e41-815d-e6b393ed07ff";
  static constexpr const char* LiomaId = "d0e8ca24-f83a-4960-bfe7-86bbcbb87412";
  static constexpr const char* OlkarId = "828f5eab-f44e-439b-9584-a18e02302404";
  static constexpr const char* ValcorId = "4bef0d68-bb9b-4ca6-86ef-1c4f4ac80484";
  static constexpr const char* BelvastId = "a9191981-0ef8-4a03-bc2b-814e817b6dc7";
  static constexpr const char* AurelId = "03c547c9-4ff7-458d-b8b1-9ae626f0c760";
  static constexpr const char* OskanId = "fea28ea2-fb54-4661-aa7a-d5a5680f07e0";
  static constexpr const char* TamselId = "397967f5-9195-4e45-9c91-c092c3bcf32a";
  static constexpr const char* ZhorraId = "07b18386-7035-4253-80dd-80ad8725b0a8";
  static constexpr const char* ImbrelId = "13f34f9f-4371-4317-ba2d-93190f5cd6ff";
};

// Marks a text field that holds a hero id (read by authoring tools only).
struct WayriderIdAttribute {};

}  // namespace Corvane::Scripts::Util
