# Shared by the -P scripts that write property lists.
include_guard(GLOBAL)

# Writes a property list whose top dictionary holds `body`; through a temporary file so that an
# interrupted build never leaves half a plist behind for the next one to trust.
function(velmora_write_plist out body)
  file(WRITE ${out}.tmp "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\">
<dict>
${body}</dict>
</plist>
")
  file(RENAME ${out}.tmp ${out})
endfunction()
