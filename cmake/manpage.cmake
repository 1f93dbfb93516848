# Writes the manual page ludo.6 (and ludo.6.gz) from what the program itself prints: help2man
# reads `ludo --help` and `ludo --version`, and the simulator's `ludo simulate --help` becomes a
# section of its own. Run with cmake -DLUDO=… -DHELP2MAN=… -DOUTPUT=…/ludo.6 -DRELEASE_DATE=… -P.
execute_process(COMMAND ${LUDO} simulate --help OUTPUT_VARIABLE simulate COMMAND_ERROR_IS_FATAL ANY)

# The help text as it stands, safe inside roff's no-fill mode.
string(REPLACE "\\" "\\e" simulate "${simulate}")
string(REPLACE "-" "\\-" simulate "${simulate}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" simulate "${simulate}")

get_filename_component(folder ${OUTPUT} DIRECTORY)
set(include ${folder}/ludo.h2m)
file(WRITE ${include} "[SYNOPSIS]
.B ludo
\\&[\\fIOPTIONS\\fR]
.br
.B ludo simulate
\\&[\\fIOPTIONS\\fR]
.br
.B ludo icon
\\fISIZE FILE.png\\fR
[SIMULATE]
.nf
${simulate}.fi
[FILES]
.TP
.I ~/.local/share/LudoClassic/Ludo/settings.txt
The computer's level, the one setting the game keeps (another folder with \\fB\\-\\-data\\-dir\\fR).
[ENVIRONMENT]
.TP
.B LUDO_FONT
The font for all text when \\fB\\-\\-font\\fR is not given.
")

# The page's date is the release's, so the same sources give the same page.
execute_process(COMMAND date -u -d "${RELEASE_DATE} 12:00" +%s OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
execute_process(COMMAND ${HELP2MAN} --section=6 --no-info "--name=race your tokens home on the Ludo board"
                        --include=${include} --output=${OUTPUT} ${LUDO} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND gzip -9nf ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
