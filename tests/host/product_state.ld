/* The driver's module state in one piece, so that each host test can start with it as it is when the image loads. */
SECTIONS {
  .product_state : {
    qiro_product_state_start = .;
    *libqiro_product.a:*(.data .data.* .bss .bss.*)
    qiro_product_state_end = .;
  }
} INSERT AFTER .data;
