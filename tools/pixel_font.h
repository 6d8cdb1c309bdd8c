/*
 * Maps a character to a static string of '0' and '1' that PixelPicture::Letters walks dot by dot,
 * filling one scaled square for each '1'.
 */
#pragma once
// A 3 x 5 pixel font for the generated stand-in pictures: capitals, digits and a few signs,
// each glyph five rows of three pixels, top row first ('1' lit).
namespace pixel_font {

// The dot at row r, column c is character r * 3 + c, so in 'L' the bottom row is characters 12 to
// 14, "111". Every string needs all 15 characters, since Letters reads that many without checking
// the length.
inline const char* Glyph(char c) {
  switch (c) {
    case 'A': return "010101111101101";
    case 'B': return "110101110101110";
    case 'C': return "011100100100011";
    case 'D': return "110101101101110";
    case 'E': return "111100110100111";
    case 'F': return "111100110100100";
    case 'G': return "011100101101011";
    case 'H': return "101101111101101";
    case 'I': return "111010010010111";
    case 'K': return "101101110101101";
    case 'L': return "100100100100111";
    case 'M': return "101111111101101";
    case 'N': return "110101101101101";
    case 'O': return "010101101101010";
    case 'P': return "110101110100100";
    case 'Q': return "010101101110011";
    case 'R': return "110101110101101";
    case 'S': return "011100010001110";
    case 'T': return "111010010010010";
    case 'U': return "101101101101111";
    case 'V': return "101101101101010";
    case 'W': return "101101111111101";
    case 'X': return "101101010101101";
    case 'Y': return "101101010010010";
    case 'Z': return "111001010100111";
    // Lit corners tell zero from the letter O, whose four corner dots are dark.
    case '0': return "111101101101111";
    case '1': return "010110010010111";
    case '2': return "110001010100111";
    case '3': return "110001010001110";
    case '4': return "101101111001001";
    case '5': return "111100110001110";
    case '6': return "011100111101111";
    case '7': return "111001010010010";
    case '8': return "111101111101111";
    case '9': return "111101111001110";
    case '!': return "010010010000010";
    case '<': return "001010100010001";
    case '>': return "100010001010100";
    // Space, lower case and 'J' land here: nothing is drawn, yet Letters still advances four
    // columns.
    default: return "000000000000000";
  }
}

}  // namespace pixel_font
