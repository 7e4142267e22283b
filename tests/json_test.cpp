/*
 * Pins down, byte for byte, the JSON text that stringaJson and ScrittoreJson put into a string the
 * caller owns. One test escapes strings, malformed UTF-8 included; the other drives the writer
 * through nested containers, with commas and colons left to the writer.
 */
#include "json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(Json, StringheEscape) {
  struct Caso {
    // A std::string built with a length where needed, so a case can hold a NUL byte that a plain
    // literal would end at.
    std::string bytes;
    std::string json;
  };
  const Caso cases[] = {
      {"1/3", "\"1/3\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\n\t\r\b\f", "\"\\n\\t\\r\\b\\f\""},
      {std::string("1\0x", 3), "\"1\\u0000x\""},
      {"\x1b\x7f", "\"\\u001b\\u007f\""},
      // Well-formed UTF-8 as its characters; a stray byte as its code page
      // 850 character; all in ASCII.
      {"\xc3\xa8", "\"\\u00e8\""},
      {"\xe2\x82\xac", "\"\\u20ac\""},
      {"\xf0\x9f\x98\x80", "\"\\ud83d\\ude00\""},
      {"\x8a", "\"\\u00e8\""},
      {"\xc3", "\"\\u251c\""},
      {"\xc0\x80", "\"\\u2514\\u00c7\""},                        // overlong
      {"\xed\xa0\x80", "\"\\u00dd\\u00e1\\u00c7\""},             // a surrogate
      {"\xf4\x90\x80\x80", "\"\\u00b6\\u00c9\\u00c7\\u00c7\""},  // past U+10FFFF
  };
  for (const Caso& c : cases) {
    std::string out;
    stringaJson(c.bytes, out);
    EXPECT_EQ(c.json, out) << c.json;
  }
}

TEST(Json, VirgoleEChiavi) {
  std::string text;
  ScrittoreJson out(text);
  out.apriOggetto();
  out.chiave("n");
  out.intero(-2);
  out.chiave("l");
  out.apriLista();
  out.reale(0.1);
  out.reale(1e200);
  // The sign of a negative zero is kept, as -0. JSON has no literal for infinities or NaN, so
  // those are expected as quoted strings.
  out.reale(-0.0);
  out.reale(std::numeric_limits<double>::infinity());
  out.reale(-std::numeric_limits<double>::infinity());
  out.reale(std::nan(""));
  out.apriLista();
  out.chiudiLista();
  out.apriOggetto();
  out.chiudiOggetto();
  out.chiudiLista();
  out.chiave("v");
  out.booleano(true);
  out.chiave("z");
  out.nullo();
  out.chiudiOggetto();
  EXPECT_EQ("{\"n\":-2,\"l\":[0.1,1e+200,-0,\"inf\",\"-inf\",\"nan\",[],{}],\"v\":true,\"z\":null}",
            text);
}

}  // namespace
