# Writes OUTPUT with the build's date in the About box's form ("Jun. 9, 2023").
# string(TIMESTAMP) honours SOURCE_DATE_EPOCH, so reproducible builds agree.
string(TIMESTAMP year "%Y")
string(TIMESTAMP month "%m")
string(TIMESTAMP day "%d")
set(months "Jan." "Feb." "Mar." "Apr." "May" "Jun." "Jul." "Aug." "Sep." "Oct." "Nov." "Dec.")
math(EXPR month_index "${month} - 1")
math(EXPR day "${day}")
list(GET months ${month_index} month_name)
file(CONFIGURE OUTPUT "${OUTPUT}"
  CONTENT "#define MOLVEX_BUILD_DATE \"${month_name} ${day}, ${year}\"\n")
