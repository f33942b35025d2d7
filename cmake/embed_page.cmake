# Builds the operator's page into the program: run at build time as
#
#   cmake -DPAGE_DIR=<src/control/page> -DOUTPUT=<generated .cpp> -P embed_page.cmake
#
# index.html takes page.css and page.js inline, where it says @PAGE_CSS@ and @PAGE_JS@: the
# page is then one answer, which the control's door lets in with the token of its address, where
# a stylesheet or script fetched by the browser would come without the token. The page's
# Content-Security-Policy names the inline style and script by their SHA-256, so no other inline
# code runs. The page's bytes and the policy fill operator_page.cpp.in.

# base64 of the bytes written in `hex`, as a CSP hash source wants the digest.
function(zz_base64_of_hex hex out)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" hex_length)
  set(encoded "")
  set(position 0)
  while(position LESS hex_length)
    # Three bytes (or what is left) make four characters.
    set(group 0)
    set(bytes 0)
    foreach(i RANGE 2)
      math(EXPR at "${position} + ${i} * 2")
      set(byte 0)
      if(at LESS hex_length)
        string(SUBSTRING "${hex}" ${at} 2 pair)
        math(EXPR byte "0x${pair}")
        math(EXPR bytes "${bytes} + 1")
      endif()
      math(EXPR group "(${group} << 8) | ${byte}")
    endforeach()
    foreach(i RANGE 3)
      if(i GREATER bytes)
        string(APPEND encoded "=")
      else()
        math(EXPR index "(${group} >> (18 - ${i} * 6)) & 63")
        string(SUBSTRING "${alphabet}" ${index} 1 character)
        string(APPEND encoded "${character}")
      endif()
    endforeach()
    math(EXPR position "${position} + 6")
  endwhile()
  set(${out} "${encoded}" PARENT_SCOPE)
endfunction()

file(READ "${PAGE_DIR}/index.html" html)
file(READ "${PAGE_DIR}/page.css" css)
file(READ "${PAGE_DIR}/page.js" js)
foreach(marker IN ITEMS @PAGE_CSS@ @PAGE_JS@)
  string(FIND "${html}" "${marker}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${PAGE_DIR}/index.html has no ${marker}")
  endif()
endforeach()
string(REPLACE "@PAGE_CSS@" "${css}" html "${html}")
string(REPLACE "@PAGE_JS@" "${js}" html "${html}")

string(SHA256 css_digest "${css}")
string(SHA256 js_digest "${js}")
zz_base64_of_hex(${css_digest} css_hash)
zz_base64_of_hex(${js_digest} js_hash)
set(PAGE_POLICY
    "default-src 'self'; script-src 'sha256-${js_hash}'; style-src 'sha256-${css_hash}'; img-src 'self' blob:; connect-src 'self'; object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'")

string(HEX "${html}" html_hex)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," PAGE_BYTES "${html_hex}")
# Lines of 16 bytes, so that the generated file reads in an editor.
string(REPEAT "'[^']+'," 16 sixteen)
string(REGEX REPLACE "(${sixteen})" "\\1\n    " PAGE_BYTES "${PAGE_BYTES}")

configure_file("${PAGE_DIR}/operator_page.cpp.in" "${OUTPUT}" @ONLY)
