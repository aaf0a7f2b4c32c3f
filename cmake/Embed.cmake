# cmake -DIN=file -DOUT=file.cpp -DSYM=name -P Embed.cmake: the bytes of IN as a C array.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" len)
math(EXPR size "${len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," body "${hex}")
file(WRITE ${OUT} "extern const unsigned char ${SYM}[];\nextern const unsigned long ${SYM}_size;\n"
     "const unsigned char ${SYM}[] = {${body}0x00};\nconst unsigned long ${SYM}_size = ${size};\n")
